#pragma once

// The instruction set the UTF-8 codec's loops are built for in one translation unit. A unit for an
// extension (GCC or Clang on x86) defines TORVEX_UTF8_TARGET as the target's name ("avx2") before
// it includes the codec's headers; their code between TORVEX_UTF8_UNIT_BEGIN and _END, and the
// unit's own, is then built for that target, while everything included before (the standard
// library, Qt, the project's headers) stays built for every processor. So no inline function with
// external linkage is ever emitted with the extension's instructions for the linker to pick in place
// of the plain one. Without TORVEX_UTF8_TARGET both marks are empty.

#if defined(TORVEX_UTF8_TARGET)
// The target's name is expanded before the pragma's text is made a string.
#define TORVEX_UTF8_PRAGMA_TEXT(text) _Pragma(#text)
#define TORVEX_UTF8_PRAGMA(text) TORVEX_UTF8_PRAGMA_TEXT(text)
#if defined(__clang__)
#define TORVEX_UTF8_UNIT_BEGIN \
    TORVEX_UTF8_PRAGMA(clang attribute push(__attribute__((target(TORVEX_UTF8_TARGET))), apply_to = function))
#define TORVEX_UTF8_UNIT_END TORVEX_UTF8_PRAGMA(clang attribute pop)
#else
#define TORVEX_UTF8_UNIT_BEGIN TORVEX_UTF8_PRAGMA(GCC push_options) TORVEX_UTF8_PRAGMA(GCC target(TORVEX_UTF8_TARGET))
#define TORVEX_UTF8_UNIT_END TORVEX_UTF8_PRAGMA(GCC pop_options)
#endif
#else
#define TORVEX_UTF8_UNIT_BEGIN
#define TORVEX_UTF8_UNIT_END
#endif
