#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QTranslator>

namespace GuiTest {

// A translator with the texts it is given, by context and source text; install it with
// QCoreApplication::installTranslator.
class TableTranslator : public QTranslator
{
public:
    void add(const QString& context, const QString& source, const QString& translation)
    {
        m_texts.insert({context, source}, translation);
    }

    bool isEmpty() const override { return m_texts.isEmpty(); }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return m_texts.value({QString::fromUtf8(context), QString::fromUtf8(source)});
    }

private:
    QHash<QPair<QString, QString>, QString> m_texts;
};

} // namespace GuiTest
