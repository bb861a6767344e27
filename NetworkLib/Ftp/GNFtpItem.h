#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Core/GTable.h"

#include <QDateTime>
#include <QMetaType>
#include <QObject>

#include <cstdint>

// One entry of a remote folder. Copies are deep. Travels in queued signals as the meta-type
// "GNFtpItem" (gnRegisterFtpItemMetaType).
struct GNFtpItem
{
    bool isFolder = false;
    GBuffer name;
    // The folder that was listed.
    GBuffer path;
    // Bytes, as the server reports them.
    std::int64_t size = 0;
    // Invalid when the server's date text could not be read.
    QDateTime modified;
    // A symbolic link; isFolder tells whether it leads to a folder. Recursive walks (deletes, size
    // sums) never follow one: a link is removed as itself, and a loop of links cannot trap them.
    bool isLink = false;

    // path + "/" + name, without a second '/' when path ends with one; name alone for an empty path.
    GBuffer fullPath() const;
};

Q_DECLARE_METATYPE(GNFtpItem)

// Registers GNFtpItem under the name "GNFtpItem"; only the first call in the process registers.
void gnRegisterFtpItemMetaType();

// Receives the entries of a listing, once per entry, and after them whether the server listed only
// part of the folder.
class GNFtpItemCallback
{
public:
    virtual ~GNFtpItemCallback();
    virtual void item(const GNFtpItem& entry);
    // Once, after the entries, when the server said that it listed only part of the folder (FTP: its
    // final reply, GNFtpReplies::listingCutWords): the entries are those it sent, and `serverWords`
    // are its own. Never for a whole listing.
    virtual void listingCut(const GBuffer& serverWords);
};

// Collects the entries in memory, in the order they come, and whether the server cut the listing.
class GNFtpItemTable : public GTable<GNFtpItem>, public GNFtpItemCallback
{
public:
    void item(const GNFtpItem& entry) override;
    void listingCut(const GBuffer& serverWords) override;

    // Whether the server listed only part of the folder, and its words saying so.
    bool isCut() const { return m_cut; }
    const GBuffer& cutWords() const { return m_cutWords; }

private:
    bool m_cut = false;
    GBuffer m_cutWords;
};

// Turns the entries into the signal signalFtpItem, and a cut listing into signalListingCut. Its
// meta-object answers casts to "GNFtpItemEmitter" and "GNFtpItemCallback".
class GNFtpItemEmitter : public QObject, public GNFtpItemCallback
{
    Q_OBJECT

public:
    explicit GNFtpItemEmitter(QObject* parent = nullptr);
    void item(const GNFtpItem& entry) override;
    void listingCut(const GBuffer& serverWords) override;

signals:
    void signalFtpItem(GNFtpItem inUrlInfo);
    // The server's words, byte for byte.
    void signalListingCut(QByteArray serverWords);
};
