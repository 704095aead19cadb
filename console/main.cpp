// zervalon: every value of powers of complex numbers, at the console.
#include "console/dialog.h"

int main() { return zervalon::runMenuLoop(); }
