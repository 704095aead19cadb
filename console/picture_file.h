// The picture file of --plot: each result drawn there in place of the last.
#pragma once

#include <string_view>

#include "picture/svg.h"
#include "powers/powers.h"
#include "text/output.h"

namespace zervalon {

// Draws result, whose first shown values were written (picture/picture.h),
// in the colours of style, in file, replacing what file held in one step
// (FileReplacement).  Returns true when the picture was written; otherwise
// tells why on errors, as "zervalon: cannot write the picture 'FILE':
// <reason>", and returns false.
bool writePictureFile(std::string_view file, const Result& result, int shown,
                      PlotStyle style, TextSink& errors);

}  // namespace zervalon
