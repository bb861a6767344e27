#pragma once

#include "NetworkLib/Ftp/GNFtpLineFields.h"
#include "NetworkLib/Kit/GNKit.h"

// The readers of the long-listing families, one per family; GNFtpListing tries them in turn. Each
// answers true when the line is an entry of its family and has filled the entry (name, folder and
// link flags, size, time text), false otherwise (the entry is then left in any state). A line is its
// family's entry by its shape alone: its date and clock are read by their shapes and written with
// GNFtpLine::dateText (or its siblings), which leave the time text empty for one that cannot be.
namespace GNFtpFamilies {

// Families of the Unix, PC and embedded servers (GNFtpListingUnix.cpp).
bool unixLs(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
// "0100644  500  101  12345  1615713963  name": octal mode, owner, group, size, seconds since 1970.
bool numericLs(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
// VShell's older form without permissions: "30  Mar 14, 2021 09:26 name", folders "name/".
bool vshellPlain(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool netWare(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool dos(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool os2(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool eplf(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool facts(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool vxWorks(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
// A mailbox server's batches: flags and protocol, its letter, mailbox and batch number before "ls"
// columns.
bool mailbox(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool wfFtp(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool os9(const GNFtpLine::Line& line, GNKit::DirEntry& entry);

// Families of the host systems (GNFtpListingHosts.cpp).
bool vms(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
// The line starts with a VMS name and version, "A.TXT;1".
bool vmsNamed(const GNFtpLine::Line& line);
// A VMS name too long for its column stands alone; its details follow on the next line.
bool vmsNameAlone(const GNFtpLine::Line& line);
// Names the entry the vms family read with its version, "A.TXT;1": older versions of a file listed
// after the newest, so that each can be told apart and fetched.
void vmsVersionedName(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool ibmI(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool nonStop(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool zvm(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool mvs(const GNFtpLine::Line& line, GNKit::DirEntry& entry);

} // namespace GNFtpFamilies
