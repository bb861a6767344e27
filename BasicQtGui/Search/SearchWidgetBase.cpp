/*
 * Turns text changes and menu choices into a single search() signal. Typed changes restart a
 * single-shot timer, so a burst of them gives one signal; a flag raised by setText() makes
 * beginSearch() skip the timer. Listeners then fetch the terms and settings themselves.
 */
#include "BasicQtGui/Search/SearchWidgetBase.h"

#include "BasicQtGui/Search/SearchButton.h"
#include "BasicQtGui/Search/SearchStringSplit.h"
#include "BasicQtGui/Search/SearchWidgetMenu.h"

#include <QLineEdit>
#include <QTimer>

namespace {

constexpr int kTypingPauseMs = 200;
constexpr int kFieldHeight = 21;
constexpr int kSearchButtonSize = 23;

} // namespace

SearchWidgetBase::SearchWidgetBase(QWidget* parent, int width, SearchFieldVariant variant)
    : ExLineEdit(parent, variant)
    , m_menu(new SearchWidgetMenu(this))
    , m_searchButton(new SearchButton(this))
    , m_searchTimer(new QTimer(this))
{
    m_searchButton->resize(kSearchButtonSize, kSearchButtonSize);
    m_searchButton->setMenu(m_menu);
    setLeftWidget(m_searchButton);
    // The height and the left widget come before setLeastWidth(), which reads both to fit the
    // placeholder.
    setFixedHeight(kFieldHeight);
    setLeastWidth(width);

    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(kTypingPauseMs);

    connect(lineEdit(), &QLineEdit::textChanged, this, &SearchWidgetBase::beginSearch);
    connect(m_searchTimer, &QTimer::timeout, this, &SearchWidgetBase::search);
    connect(m_menu, &QMenu::triggered, this, &SearchWidgetBase::search);
}

void SearchWidgetBase::setText(const QString& text)
{
    m_setByProgram = true;
    // textChanged runs beginSearch() inside this call, so listeners of search() have run before
    // setText() returns.
    lineEdit()->setText(text);
    // An unchanged text causes no change to search on; the next typed one waits for the pause.
    m_setByProgram = false;
}

QAction* SearchWidgetBase::settingsAction(int id) const
{
    const QList<QAction*> actions = m_menu->actions();
    for (QAction* action : actions) {
        if (action->data() == QVariant(id))
            return action;
    }
    return nullptr;
}

QStringList SearchWidgetBase::getSearchStringList() const
{
    return splitSearchString(lineEdit()->text());
}

bool SearchWidgetBase::getSearchSettings(int id) const
{
    const QAction* action = settingsAction(id);
    return action && action->isChecked();
}

void SearchWidgetBase::beginSearch()
{
    if (m_setByProgram) {
        // Lowered before the signal, so that an edit a listener makes directly in the line edit
        // counts as typed.
        m_setByProgram = false;
        emit search();
        return;
    }
    m_searchTimer->start();
}

void SearchWidgetBase::clear()
{
    // Counts as a typed change: search() waits for the pause, unlike after setText() with an empty
    // text.
    lineEdit()->clear();
}
