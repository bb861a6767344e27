#pragma once

#include "Client/FiltersPane/CustomFilterFile.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class QDomDocument;
class QValidator;

namespace Client09 {

// The custom filter store and the rule vocabulary in one object, made by the filters pane.
//
// The store keeps the name of every filter by id, reads and writes the filter files (one per id in
// the client's data folder, see CustomFilterFile.h) and keeps the id list, joined by ":", under the
// settings key it is made with. Only ids that are braced UUIDs count, so an edited setting cannot
// point anywhere else. A listed file that cannot be used is left as it is, its id stays in the list,
// and it is reported once through unreadableFilters(); a listed file that is missing drops out.
// Files are written complete or not at all.
//
// The vocabulary answers the editor: the attributes and their value types, the operators of each
// type, the value widget page, validator and choices for an attribute or an override key (an
// operator followed directly by a value type, which picks another widget), and the shown texts.
// Main thread.
class CustomFilterDialogTool : public QObject
{
    Q_OBJECT

public:
    // A listed filter whose file exists but cannot be used.
    struct UnreadableFilter
    {
        QString id;
        QString path;
        FilterFileProblem problem;
    };

    explicit CustomFilterDialogTool(const QString& settingsKey);
    ~CustomFilterDialogTool() override;

    // The store.
    static QString filterFilePath(const QString& id);
    // A fresh id whose file does not exist yet.
    QString newFilterId() const;
    // The ids of the readable filters, ascending.
    QStringList filterIds() const;
    QString filterName(const QString& id) const;
    bool nameExists(const QString& name) const;
    // The name with " [Copy]", then "[Copy]" again for as long as the candidate is taken.
    QString copyName(const QString& name) const;
    // Writes the document (customFilterFileBytes) as the filter's file and records its name; false,
    // with nothing changed, when the id is not a filter id or the file cannot be written.
    bool saveFilter(const QString& id, const QDomDocument& document);
    // Saves a copy of the filter under a new id and copy name (both set in any case); false when
    // the filter's file cannot be read or the copy cannot be written.
    bool duplicateFilter(const QString& id, QString& newId, QString& newName);
    // Forgets the filters and deletes their files.
    void removeFilters(const QStringList& ids);
    // The listed filters that could not be read at construction.
    const QList<UnreadableFilter>& unreadableFilters() const { return m_unreadable; }

    // The vocabulary.
    QStringList attributeKeys() const;
    QString valueType(const QString& attribute) const;
    QStringList operatorsForAttribute(const QString& attribute) const;
    bool hasOverrideKey(const QString& key) const;
    int pageForAttribute(const QString& attribute) const;
    int pageForKey(const QString& key) const;
    QValidator* validatorForAttribute(const QString& attribute) const;
    QValidator* validatorForKey(const QString& key) const;
    QStringList choicesForAttribute(const QString& attribute) const;
    QStringList choicesForKey(const QString& key) const;
    // The shown text of each key; a key without one shows as an empty text.
    QStringList shownTexts(const QStringList& keys) const;
    // "and", "or".
    QStringList matchValues() const;

signals:
    // The filter's file was just written.
    void CustomFilterDataChanged(const QString& id);

private:
    void buildVocabulary();
    void loadFilters();
    // The recorded ids and the unreadable ones, ascending, into the setting.
    void storeFilterIds() const;

    QString m_settingsKey;
    QMap<QString, QString> m_attributeTypes;
    QMap<QString, QStringList> m_typeOperators;
    QMap<QString, QString> m_overrideKinds;
    QMap<QString, QValidator*> m_kindValidators;
    QMap<QString, int> m_kindPages;
    QMap<QString, QStringList> m_choices;
    mutable QMap<QString, QString> m_shownTexts;
    QMap<QString, QString> m_filterNames;
    QList<UnreadableFilter> m_unreadable;
};

} // namespace Client09
