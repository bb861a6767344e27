#pragma once

#include "TorvexSupportCommon/Properties/IPropertyGroup.h"

namespace TorvexSupportCommon {

// A plain named group: the root of a property set and the container of a preference group. It
// has no value, no editor, an empty tag name and no owner; "active only" makes no difference.
// It deletes the children still in its list when it is destroyed (each once, also when one was
// appended twice).
class PropertyCollection : public IPropertyGroup
{
    Q_OBJECT

public:
    explicit PropertyCollection(const QString& name);
    ~PropertyCollection() override;

    QVariant value() const override;
    void setValue(const QVariant& value, bool silent, bool force) override;
    QVariant previousValue() const override;
    QVariant dependencyValue() const override;
    void setDependencyValue(const QVariant& value) override;
    bool isGroup() const override;
    QWidget* createEditor(QWidget* parent, QObject* receiver, const char* slot, bool inPlace) override;
    void connectInvokeLastEditor(QWidget* editor, QObject* sender, const char* signal) override;
    void connectLineTextEdited(QWidget* editor, QObject* receiver, const char* slot) override;
    QString valueText() const override;

    int indexOf(IProperty* property) const override;
    void insertChild(int index, IProperty* property) override;
    int childCount(bool activeOnly) const override;
    IProperty* childAt(int index, bool activeOnly) const override;
    void appendChild(IProperty* property) override;
    void removeChild(IProperty* property) override;
    void removeAllChildren() override;

private:
    QList<IProperty*> m_children;
};

} // namespace TorvexSupportCommon
