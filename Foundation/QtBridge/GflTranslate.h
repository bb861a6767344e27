#pragma once

#include <QString>

// Translates a source text through the installed translators. The source text is looked up with LF
// line ends only, so texts written with CR LF find their translations. count selects a plural form;
// -1 when there is none.
QString gflTranslate(const QString& context, const QString& sourceText, int count = -1);
