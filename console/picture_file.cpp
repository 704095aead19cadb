// Writing the picture file: the drawing replaces the file in one step, and
// a failure is told, never thrown at the dialog.

#include "console/picture_file.h"

#include <memory>
#include <string>

#include "console/report.h"
#include "picture/picture.h"
#include "platform/platform.h"
#include "text/names.h"

namespace zervalon {

bool writePictureFile(std::string_view file, const Result& result, int shown,
                      PlotStyle style, TextSink& errors) {
  std::string reason;
  try {
    FileReplacement replacement{std::string(file)};
    // On the heap: the buffer is large for a stack, and lives only here.
    const auto out = std::make_unique<TextOut>(replacement, false);
    drawResult(*out, result, shown, style);
    out->flush();
    replacement.commit();
    return true;
  } catch (const OutputClosed& failed) {
    reason = reasonOf(failed);
  } catch (const FileIsOwnStream& own) {
    reason = own.stream == StandardOutput::Stream::output
                 ? "it is the program's own standard output"
                 : "it is the program's own standard error";
  }
  reportError(errors,
              "cannot write the picture " + quotedName(file) + ": " + reason);
  return false;
}

}  // namespace zervalon
