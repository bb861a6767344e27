// TorvexClient's pictures, icon and sound.
#include "BrandPictures.h"
#include "Chime.h"
#include "IconFile.h"
#include "Objects.h"
#include "Palette.h"
#include "ResourceFile.h"
#include "Shapes.h"

using Shapes::Direction;
using Shapes::Status;

namespace {

// Sizes: list rows, tree items and small buttons; toolbar actions and pictures that stand in a dialog.
constexpr int kSmall = 16;
constexpr int kLarge = 32;

void submitPoint(Canvas& c)
{
    Objects::inTray(c, {2, 4, 28, 26});
    Shapes::arrow(c, {8, 1, 16, 16}, Direction::Down, Palette::blue);
}

void serverWithStatus(Canvas& c, Status status)
{
    Objects::server(c, {3, 2, 15, 28}, 3);
    Shapes::statusDot(c, {14, 14, 17, 17}, status);
}

// A filter group: a folder with the kind of its items in front.
void group(Canvas& c, const IconDrawing& badge)
{
    Objects::folder(c, {0, 2, 26, 22});
    badge(c);
}

// Jobs in a list: three rows, each with its picture and a line of text.
void jobList(Canvas& c)
{
    for (const qreal top : {1.5, 11.5, 21.5}) {
        c.p.setPen(c.pen(Palette::ink));
        c.p.setBrush(Palette::paper);
        c.p.drawRoundedRect(QRectF(1.5, top, 29, 9), 1.5, 1.5);
        c.p.setPen(Qt::NoPen);
        c.p.setBrush(Palette::blue);
        c.p.drawRect(QRectF(4, top + 2.5, 6, 4));
        Objects::textLines(c, {13, top + 3, 14, 3}, 1, Palette::grey);
    }
}

void missingInformation(Canvas& c)
{
    QPen dashed = c.pen(Palette::grey, 1);
    dashed.setDashPattern({2, 1.5});
    c.p.setPen(dashed);
    c.p.setBrush(Palette::paper);
    c.p.drawRoundedRect(QRectF(3, 3, 26, 26), 4, 4);
    Shapes::ellipsis(c, {8, 13, 16, 6}, Palette::grey);
}

void loadingBackground(Canvas& c)
{
    c.p.setPen(c.pen(Palette::mist.darker(115)));
    c.p.setBrush(QColor(0xF5, 0xF7, 0xF9));
    c.p.drawRoundedRect(QRectF(2, 2, 28, 28), 3, 3);
    Objects::hourglass(c, {13.5, 23.5, 5, 6}, Palette::mist.darker(125));
}

QVector<ResourceFile> imagesFolder()
{
    return {
        iconFile(":/Images/ellipsis.png", kSmall, [](Canvas& c) { Shapes::ellipsis(c, {3, 13, 26, 6}, Palette::ink); }),
        iconFile(":/Images/smaller_then.png", kSmall,
            [](Canvas& c) { Shapes::chevron(c, {10, 6, 12, 20}, Direction::Left, Palette::ink, 4.5); }),
        iconFile(":/Images/img_Add.png", kSmall, [](Canvas& c) { Shapes::plus(c, {4, 4, 24, 24}, Palette::green); }),
        iconFile(":/Images/img_AddExtra.png", kSmall,
            [](Canvas& c) {
                Shapes::plus(c, {1, 1, 21, 21}, Palette::green);
                Shapes::plus(c, {18, 18, 13, 13}, Palette::blue);
            }),
        iconFile(":/Images/img_Remove.png", kSmall, [](Canvas& c) { Shapes::minus(c, {4, 4, 24, 24}, Palette::red); }),
        iconFile(":/Images/img_Left.png", kSmall,
            [](Canvas& c) { Shapes::arrow(c, {3, 5, 26, 22}, Direction::Left, Palette::blue); }),
        iconFile(":/Images/img_Right.png", kSmall,
            [](Canvas& c) { Shapes::arrow(c, {3, 5, 26, 22}, Direction::Right, Palette::blue); }),
        iconFile(":/Images/img_CdUp_Small.png", kSmall,
            [](Canvas& c) {
                Objects::folder(c, {0, 8, 28, 22});
                Shapes::arrow(c, {14, 0, 18, 18}, Direction::Up, Palette::green);
            }),
        iconFile(":/Images/img_Database.png", kSmall, [](Canvas& c) { Objects::database(c, {5, 2, 22, 28}); }),
        iconFile(":/Images/img_Editable.png", kSmall, [](Canvas& c) { Objects::pencil(c, {1, 1, 30, 30}); }),
        iconFile(":/Images/img_ReadOnly.png", kSmall, [](Canvas& c) { Objects::padlock(c, {5, 1, 22, 30}, false); }),
        iconFile(":/Images/img_Hide.png", kSmall, [](Canvas& c) { Objects::eye(c, {1, 5, 30, 22}, true); }),
        iconFile(":/Images/img_File_Small", kSmall,
            [](Canvas& c) { Objects::page(c, {5, 1, 22, 30}, Palette::paper); }),
        iconFile(":/Images/img_Folder_Small", kSmall, [](Canvas& c) { Objects::folder(c, {1, 4, 30, 24}); }),
        iconFile(":/Images/img_GenericFile.png", kLarge,
            [](Canvas& c) {
                Objects::page(c, {5, 1, 22, 30}, Palette::paper);
                Objects::textLines(c, {9, 12, 14, 14}, 4, Palette::grey);
            }),
        iconFile(":/Images/img_SubmitPoint_Large.png", kLarge, submitPoint),
        iconFile(":/Images/Properties/img_SyntaxError_Large.png", kLarge,
            [](Canvas& c) { Shapes::errorSign(c, {2, 2, 28, 28}); }),
    };
}

QVector<ResourceFile> preferencesFolder()
{
    return {
        iconFile(":/Preferences/img_UserInterface.png", kSmall, [](Canvas& c) { Objects::window(c, {1, 3, 30, 26}); }),
        iconFile(":/Preferences/img_TorvexServer.png", kSmall, [](Canvas& c) { Objects::server(c, {7, 1, 18, 30}, 3); }),
        iconFile(":/Preferences/img_ProblemAlerts.png", kSmall,
            [](Canvas& c) { Objects::bell(c, {3, 2, 26, 28}, Palette::orange); }),
        iconFile(":/Preferences/img_Info.png", kLarge, [](Canvas& c) { Shapes::infoSign(c, {2, 2, 28, 28}); }),
    };
}

// The toolbar actions of the main window and the panes.
QVector<ResourceFile> toolbarPictures()
{
    return {
        iconFile(":/PxClient/Images/img_Jobs.png", kLarge,
            [](Canvas& c) {
                Objects::jobCard(c, {10, 1, 21, 15}, Palette::skyBlue);
                Objects::jobCard(c, {6, 8, 21, 15}, Palette::skyBlue);
                Objects::jobCard(c, {1, 15, 22, 16}, Palette::blue);
            }),
        iconFile(":/PxClient/Images/img_Messages.png", kLarge, [](Canvas& c) { Objects::bubble(c, {2, 3, 28, 26}, Palette::blue); }),
        iconFile(":/PxClient/Images/img_SubmitFile.png", kLarge,
            [](Canvas& c) {
                Objects::page(c, {3, 1, 19, 26}, Palette::paper);
                Shapes::arrow(c, {15, 14, 17, 17}, Direction::Up, Palette::green);
            }),
        iconFile(":/PxClient/Images/img_SubmitFolder.png", kLarge,
            [](Canvas& c) {
                Objects::folder(c, {0, 3, 27, 23});
                Shapes::arrow(c, {15, 14, 17, 17}, Direction::Up, Palette::green);
            }),
        iconFile(":/PxClient/Images/img_JobsRefresh.png", kLarge,
            [](Canvas& c) {
                Objects::jobCard(c, {1, 3, 24, 17}, Palette::blue);
                Shapes::circularArrows(c, {13, 13, 19, 19}, Palette::green, 3);
            }),
        iconFile(":/PxClient/Images/img_LogsRefresh.png", kLarge,
            [](Canvas& c) {
                Objects::bubble(c, {1, 1, 24, 21}, Palette::blue);
                Shapes::circularArrows(c, {13, 13, 19, 19}, Palette::green, 3);
            }),
        iconFile(":/PxClient/Images/img_CardSize.png", kLarge,
            [](Canvas& c) {
                Objects::jobCard(c, {1, 15, 13, 10}, Palette::blue);
                Objects::jobCard(c, {12, 4, 19, 24}, Palette::blue);
            }),
        iconFile(":/PxClient/Images/img_SmallCard.png", kLarge,
            [](Canvas& c) {
                for (const qreal x : {1.0, 17.0})
                    for (const qreal y : {2.0, 17.0})
                        Objects::jobCard(c, {x, y, 14, 13}, Palette::blue);
            }),
        iconFile(":/PxClient/Images/img_BigCard.png", kLarge, [](Canvas& c) { Objects::jobCard(c, {1, 5, 30, 22}, Palette::blue); }),
        iconFile(":/PxClient/Images/img_TableCard.png", kLarge, [](Canvas& c) { Objects::table(c, {2, 4, 28, 24}); }),
        iconFile(":/PxClient/Images/img_ToggleDisplay.png", kLarge,
            [](Canvas& c) {
                Objects::jobCard(c, {1, 2, 19, 14}, Palette::blue);
                Objects::table(c, {12, 14, 19, 16});
            }),
        iconFile(":/PxClient/Images/img_ProcessJob.png", kLarge,
            [](Canvas& c) {
                Objects::jobCard(c, {1, 2, 22, 16}, Palette::orange);
                Shapes::fork(c, {11, 14, 20, 17}, Palette::green, 2.5);
            }),
        iconFile(":/PxClient/Images/img_SearchAll.png", kLarge, [](Canvas& c) { Objects::magnifier(c, {2, 2, 28, 28}); }),
    };
}

// Connections: the dialog's status pictures and the list's item icons.
QVector<ResourceFile> connectionPictures()
{
    const auto item = [](Status status) { return [status](Canvas& c) { Shapes::statusDot(c, {2, 2, 28, 28}, status); }; };
    const auto server = [](Status status) { return [status](Canvas& c) { serverWithStatus(c, status); }; };
    return {
        iconFile(":/PxClient/Images/img_ConnectOk.png", kLarge, server(Status::Ok)),
        iconFile(":/PxClient/Images/img_ConnectFailed.png", kLarge, server(Status::Failed)),
        iconFile(":/PxClient/Images/img_ReConnect.png", kLarge, server(Status::Busy)),
        iconFile(":/PxClient/Images/img_ConnectIncomplete.png", kLarge, server(Status::Incomplete)),
        iconFile(":/PxClient/Images/img_Warning.png", kLarge, [](Canvas& c) { Shapes::warningSign(c, {1, 2, 30, 27}); }),
        iconFile(":/PxClient/Images/img_ConnectItemOk.png", kSmall, item(Status::Ok)),
        iconFile(":/PxClient/Images/img_ConnectItemFailed.png", kSmall, item(Status::Failed)),
        iconFile(":/PxClient/Images/img_ConnectItemReconnect.png", kSmall, item(Status::Busy)),
        iconFile(":/PxClient/Images/img_ConnectItemIncomplete.png", kSmall, item(Status::Incomplete)),
        iconFile(":/PxClient/Images/img_ConnectItemDisabled.png", kSmall, item(Status::Off)),
    };
}

// Submitting, processing and routing jobs.
QVector<ResourceFile> jobPictures()
{
    return {
        iconFile(":/PxClient/Images/img_SubmitPoint_Large.png", kLarge, submitPoint),
        iconFile(":/PxClient/Images/img_left.png", kSmall,
            [](Canvas& c) { Shapes::triangle(c, {4, 4, 24, 24}, Direction::Left, Palette::blue); }),
        iconFile(":/PxClient/Images/img_right.png", kSmall,
            [](Canvas& c) { Shapes::triangle(c, {4, 4, 24, 24}, Direction::Right, Palette::blue); }),
        iconFile(":/PxClient/Images/img_lock.png", kSmall, [](Canvas& c) { Objects::padlock(c, {5, 1, 22, 30}, false); }),
        iconFile(":/PxClient/Images/img_unlock.png", kSmall, [](Canvas& c) { Objects::padlock(c, {5, 1, 22, 30}, true); }),
        iconFile(":/PxClient/Images/img_ArrowActions.png", kSmall,
            [](Canvas& c) { Shapes::triangle(c, {4, 4, 24, 24}, Direction::Down, Palette::ink); }),
        iconFile(":/PxClient/Images/img_RouteIcon.png", kSmall, [](Canvas& c) { Shapes::fork(c, {1, 2, 30, 28}, Palette::blue, 3.5); }),
        iconFile(":/PxClient/Images/img_Add.png", kSmall, [](Canvas& c) { Shapes::plus(c, {4, 4, 24, 24}, Palette::green); }),
        iconFile(":/PxClient/Images/img_Remove.png", kSmall, [](Canvas& c) { Shapes::minus(c, {4, 4, 24, 24}, Palette::red); }),
    };
}

// The pictures of the log-message types and the job views' fixed pictures; their sizes are fixed.
QVector<ResourceFile> viewPictures()
{
    return {
        iconFile(":/PxClient/Images/img_info.png", 32, [](Canvas& c) { Shapes::infoSign(c, {2, 2, 28, 28}); }),
        iconFile(":/PxClient/Images/img_alert.png", 64, [](Canvas& c) { Shapes::warningSign(c, {1, 2, 30, 27}); }),
        iconFile(":/PxClient/Images/img_delete.png", 32, [](Canvas& c) { Shapes::errorSign(c, {2, 2, 28, 28}); }),
        iconFile(":/PxClient/Images/img_debug.png", 32, [](Canvas& c) { Objects::bug(c, {3, 2, 26, 28}); }),
        iconFile(":/PxClient/Images/img_assert.png", 32, [](Canvas& c) { Shapes::assertSign(c, {2, 2, 28, 28}); }),
        iconFile(":/PxClient/Images/img_ColumnMissing.png", 16, missingInformation),
        iconFile(":/PxClient/Images/img_LoadIcon.png", 128, loadingBackground),
    };
}

// The filters pane: groups, fixed job filters, servers and message types.
QVector<ResourceFile> filterTreePictures()
{
    const auto path = [](const char* name) { return QStringLiteral(":/PxClient/Images/") + QLatin1String(name); };
    return {
        iconFile(path("img_JobsFilterGroup.png"), kSmall,
            [](Canvas& c) { group(c, [](Canvas& b) { Objects::jobCard(b, {11, 13, 21, 17}, Palette::blue); }); }),
        iconFile(path("img_ServersFilterGroup.png"), kSmall,
            [](Canvas& c) { group(c, [](Canvas& b) { Objects::server(b, {17, 8, 14, 24}, 2); }); }),
        iconFile(path("img_MessagesFilterGroup.png"), kSmall,
            [](Canvas& c) { group(c, [](Canvas& b) { Objects::bubble(b, {11, 12, 21, 19}, Palette::blue); }); }),
        iconFile(path("img_AllJobsFilterItem.png"), kSmall, jobList),
        iconFile(path("img_MyJobsFilterItem.png"), kSmall,
            [](Canvas& c) {
                Objects::jobCard(c, {1, 2, 22, 16}, Palette::blue);
                Objects::person(c, {13, 9, 19, 22}, Palette::green);
            }),
        iconFile(path("img_AlertJobsFilterItem.png"), kSmall, [](Canvas& c) { Objects::bell(c, {3, 2, 26, 28}, Palette::orange); }),
        iconFile(path("img_ActiveJobsFilterItem.png"), kSmall,
            [](Canvas& c) {
                Shapes::dot(c, {2, 2, 28, 28}, Palette::green);
                Shapes::triangle(c, {12, 9, 11, 14}, Direction::Right, Palette::paper);
            }),
        iconFile(path("img_FinishedJobsFilterItem.png"), kSmall,
            [](Canvas& c) { Shapes::tick(c, {4, 6, 24, 20}, Palette::green, 6); }),
        iconFile(path("img_JobsCustomFilterItem.png"), kSmall,
            [](Canvas& c) { Objects::funnel(c, {4, 3, 24, 26}, Palette::purple); }),
        iconFile(path("img_JobsFilterItem.png"), kSmall, [](Canvas& c) { Objects::jobCard(c, {1, 6, 30, 20}, Palette::blue); }),
        iconFile(path("img_ServersFilterItem.png"), kSmall, [](Canvas& c) { Objects::server(c, {7, 1, 18, 30}, 3); }),
        iconFile(path("img_MessagesFilterItem.png"), kSmall, [](Canvas& c) { Objects::bubble(c, {2, 4, 28, 24}, Palette::blue); }),
    };
}

QVector<ResourceFile> productFiles()
{
    return {
        {":/PxClient/Images/SarvoltSplash.png", [] { return pngBytes(splashPicture()); }},
        {":/PxClient/Images/img_About_TorvexClient.png", [] { return pngBytes(aboutPicture()); }},
        {":/PxClient/Win/torvexclient.ico", [] { return icoFile(applicationIconImages()); }},
        {":/PxClient/Sound/alert.wav", [] { return alertChimeWav(); }},
    };
}

} // namespace

QVector<ResourceFile> clientFiles()
{
    return imagesFolder() + preferencesFolder() + toolbarPictures() + connectionPictures() + jobPictures()
        + viewPictures() + filterTreePictures() + productFiles();
}
