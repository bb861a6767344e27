#pragma once

// The framework's set-up of the shared encodings. The Unicode glyph tables must be built first
// (GUnicodeEncoding::buildTables): Standard and MacExpert look their characters up by glyph name.
namespace GSharedEncodings {

// Creates and installs the shared encodings in the order ASCII, MacRoman, PDFDoc, Unicode,
// MacExpert, Standard, UTF-8, WinAnsi.
void create();
// Frees the Unicode glyph tables, then releases the shared encodings in the order WinAnsi, UTF-8,
// Unicode, Standard, PDFDoc, MacRoman, MacExpert, ASCII. Strings still holding one keep it alive.
void release();

} // namespace GSharedEncodings
