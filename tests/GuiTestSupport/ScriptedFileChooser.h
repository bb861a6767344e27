#pragma once

#include "GuiLib/Widgets/FileDialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace GuiTest {

// A file chooser that answers from a script and records every question. It installs itself for
// its lifetime (GuiLib::FileChooser::install) and puts back the previous chooser when destroyed.
// An unscripted question is answered as a cancelled dialog.
class ScriptedFileChooser final : public GuiLib::FileChooser
{
public:
    enum class Kind { OpenFile, OpenFiles, Folder, SaveFile };

    struct Question
    {
        Kind kind;
        QString caption;
        QString folder; // start folder, or the proposed name of a save dialog
        QString filter;
        // As asked: a save dialog without DontConfirmOverwrite asks before a name in use is replaced.
        QFileDialog::Options options;
    };

    ScriptedFileChooser();
    ~ScriptedFileChooser() override;

    // Queues the next answer (one path, several paths, or an empty list for a cancel).
    void answer(const QString& path) { m_answers.append(QStringList { path }); }
    void answer(const QStringList& paths) { m_answers.append(paths); }
    void cancel() { m_answers.append(QStringList()); }
    // Queues what Choose (Open) untouched answers: the place the chooser opened at.
    void chooseWhereOpened() { m_answers.append(QStringList{kWhereOpened}); }

    const QList<Question>& questions() const { return m_questions; }
    int pendingAnswers() const { return m_answers.size(); }

    QString openFileName(QWidget*, const QString& caption, const QString& folder, const QString& filter,
        QFileDialog::Options) override;
    QStringList openFileNames(QWidget*, const QString& caption, const QString& folder, const QString& filter,
        QFileDialog::Options) override;
    QString existingFolder(QWidget*, const QString& caption, const QString& folder, QFileDialog::Options) override;
    QString saveFileName(QWidget*, const QString& caption, const QString& proposed, const QString& filter,
        QFileDialog::Options) override;

private:
    QStringList next(
        Kind kind, const QString& caption, const QString& folder, const QString& filter, QFileDialog::Options options);

    inline static const QString kWhereOpened = QStringLiteral("<where opened>");

    GuiLib::FileChooser* m_previous;
    QList<QStringList> m_answers;
    QList<Question> m_questions;
};

// File names of every kind: without a dot ("LIESMICH"), with one and with two, sorted.
QStringList sampleFileNames();

// Those of sampleFileNames that Qt's own file dialog lists under `filter` (a chooser's question) in a
// folder that holds them all: what the user is offered to choose from, sorted.
QStringList sampleFilesListed(const QString& filter);

} // namespace GuiTest
