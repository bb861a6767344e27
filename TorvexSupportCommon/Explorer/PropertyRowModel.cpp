#include "TorvexSupportCommon/Explorer/PropertyRowModel.h"

#include "TorvexSupportCommon/Properties/IProperty.h"

#include <QWidget>

namespace TorvexSupportCommon {

PropertyRowModel::PropertyRowModel(IProperty* property)
    : m_property(property)
{
}

void PropertyRowModel::sync()
{
    if (auto* editor = qobject_cast<QWidget*>(sender()))
        m_property->setModelData(editor);
    emit valueChanged(m_property);
}

} // namespace TorvexSupportCommon
