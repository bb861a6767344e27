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

// Receives the entries of a listing, once per entry.
class GNFtpItemCallback
{
public:
    virtual ~GNFtpItemCallback();
    virtual void item(const GNFtpItem& entry);
};

// Collects the entries in memory, in the order they come.
class GNFtpItemTable : public GTable<GNFtpItem>, public GNFtpItemCallback
{
public:
    void item(const GNFtpItem& entry) override;
};

// Turns the entries into the signal signalFtpItem. Its meta-object answers casts to
// "GNFtpItemEmitter" and "GNFtpItemCallback".
class GNFtpItemEmitter : public QObject, public GNFtpItemCallback
{
    Q_OBJECT

public:
    explicit GNFtpItemEmitter(QObject* parent = nullptr);
    void item(const GNFtpItem& entry) override;

signals:
    void signalFtpItem(GNFtpItem inUrlInfo);
};
