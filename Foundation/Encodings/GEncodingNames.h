#pragma once

#include "Foundation/Core/GBuffer.h"

// The names of the built-in encodings (GEncoding::name), constant for the life of the process.
namespace GEncodingNames {
extern const GBuffer ascii;     // "ASCIIEncoding"
extern const GBuffer utf8;      // "UTF-8Encoding"
extern const GBuffer unicode;   // "UnicodeEncoding"
extern const GBuffer winAnsi;   // "WinAnsiEncoding"
extern const GBuffer macRoman;  // "MacRomanEncoding"
extern const GBuffer pdfDoc;    // "PDFDocEncoding"
extern const GBuffer standard;  // "StandardEncoding"
extern const GBuffer macExpert; // "MacExpertEncoding"
} // namespace GEncodingNames
