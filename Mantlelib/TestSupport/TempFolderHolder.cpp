// A client as far as its temporary folder goes, for the tests of what a later start removes: it makes
// its temporary folder with a download cut short and a copy being edited (marked as the user's work),
// prints the folder, and waits for "quit" on its input. Killed, it leaves them as a crash does; told to
// quit, as a client that ends with an edit still open.
#include "Mantlelib/Files/BaseFileHandler.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QVCore::BaseFileHandler* files = QVCore::BaseFileHandler::GetInstance();
    QString cut;
    QString edited;
    if (!files->createTempFolder(cut, QStringLiteral("downloaded"), QString())
        || !files->createTempFolder(edited, QStringLiteral("downloaded"), QString()))
        return 1;
    QFile partial(cut + QStringLiteral("/big.tif"));
    QFile edit(edited + QStringLiteral("/letter.odt"));
    if (!partial.open(QIODevice::WriteOnly) || partial.write(QByteArray(100000, 'p')) != 100000
        || !edit.open(QIODevice::WriteOnly) || edit.write("the user's edit") != 15 || !files->keepAfterEnd(edit.fileName()))
        return 1;
    partial.close();
    edit.close();
    std::printf("%s\n", qPrintable(files->tempRoot()));
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line) && line != "quit") {
    }
    return 0;
}
