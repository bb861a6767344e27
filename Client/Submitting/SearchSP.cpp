/*
 * Hands the shared search widget its parent and its fixed width.
 */
#include "Client/Submitting/SearchSP.h"

namespace Client09 {

SearchSP::SearchSP(QWidget* parent)
    : SearchWidgetBase(parent, 190)
{
}

} // namespace Client09
