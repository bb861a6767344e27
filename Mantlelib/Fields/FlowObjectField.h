#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QSharedPointer>
#include <QString>

namespace QVCore {

// One field definition: a name, an ordered set of string properties (the XML attributes) and a value.
// A field is a handle: copies share the definition, so a field taken from a set writes through to it.
// A default-constructed field is null and ignores every change.
class FlowObjectField
{
public:
    using Property = QPair<QString, QString>;

    FlowObjectField();
    explicit FlowObjectField(const QString& name);

    bool isNull() const;
    // A new, unshared definition with the same content (a null field stays null).
    FlowObjectField clone() const;
    // A copy of this definition under another name.
    FlowObjectField cloneAs(const QString& name) const;

    QString getName() const;
    QString getValue() const;
    void setValue(const QString& value);

    bool hasProperty(const QString& key) const;
    // The property's text; empty when absent.
    QString getProperty(const QString& key) const;
    // Sets or adds the property; a new property goes after the existing ones.
    void setProperty(const QString& key, const QString& value);
    void removeProperty(const QString& key);
    QList<Property> getProperties() const;

    // The current editor: the "Subtype" property, else the first key of the "Editor" list
    // (QVCore::firstEditorKey).
    QString getSubType() const;

    // The body of a script-expression value ("ValueDescription" of type "scriptexp" holding one
    // "Value"); any other text is its own body.
    static QString GetScriptExpressionBody(const QString& value);

private:
    struct Data
    {
        QString name;
        QString value;
        QList<Property> properties;
    };
    QSharedPointer<Data> d;
};

} // namespace QVCore

Q_DECLARE_METATYPE(QVCore::FlowObjectField)
