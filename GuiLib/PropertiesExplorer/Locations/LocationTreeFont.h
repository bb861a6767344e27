#pragma once

#include <QFont>

namespace GuiLib {

// The rows of the location trees (XmlModel, XMPModel): the application's font 2 points larger,
// 18 pixels high.
QFont locationTreeFont();
constexpr int kLocationTreeRowHeight = 18;

} // namespace GuiLib
