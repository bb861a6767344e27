#pragma once

#include "BasicQtGui/Search/ExLineEdit.h"

#include <QStringList>

class QAction;
class QTimer;
class SearchButton;
class SearchWidgetMenu;

// The rounded search field: a line edit with a magnifier at its left that opens a menu of
// checkable search settings. search() tells listeners that the terms or settings may have
// changed: 200 ms after the last typed change, at once after setText(), and at once when an
// entry of the menu is triggered. Subclasses add their settings to menu() as checkable actions
// with integer data ids and read them with getSearchSettings(). The field keeps no history.
// Main thread only.
class SearchWidgetBase : public ExLineEdit
{
    Q_OBJECT

public:
    // The field is 21 pixels high and `width` wide (the pack installer's wider while its inactive
    // text needs more: ExLineEdit::setLeastWidth).
    SearchWidgetBase(QWidget* parent, int width, SearchFieldVariant variant = SearchFieldVariant::Client);

    SearchWidgetMenu* menu() const { return m_menu; }

    // Sets the text as the program's choice: searches at once rather than after the typing pause.
    void setText(const QString& text);

    // The first menu action whose data equals `id`, or null.
    QAction* settingsAction(int id) const;

signals:
    void search();

public slots:
    // The text split into terms by splitSearchString().
    QStringList getSearchStringList() const;
    // Whether the menu action with data `id` exists and is checked.
    bool getSearchSettings(int id) const;
    // The text changed: search at once when the program set it, else after the typing pause.
    void beginSearch();
    void clear();

private:
    SearchWidgetMenu* m_menu;
    SearchButton* m_searchButton;
    QTimer* m_searchTimer;
    bool m_setByProgram = false;
};
