#pragma once

#include "BasicQtGui/Search/SearchWidgetBase.h"

namespace Client09 {

// The submit point chooser's search field, 190 pixels wide; its search() drives the chooser's
// filter.
class SearchSP : public SearchWidgetBase
{
    Q_OBJECT

public:
    explicit SearchSP(QWidget* parent);
};

} // namespace Client09
