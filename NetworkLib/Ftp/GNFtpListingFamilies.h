#pragma once

#include "NetworkLib/Ftp/GNFtpLineFields.h"
#include "NetworkLib/Kit/GNKit.h"

// The readers of the long-listing families, one per family; GNFtpListing tries them in turn. Each
// answers true when the line is an entry of its family and has filled the entry (name, folder and
// link flags, size, time text), false otherwise (the entry is then left in any state). A line is its
// family's entry by its shape alone: its date and clock are read by their shapes and written with
// GNFtpLine::dateText (or its siblings), which leave the time text empty for one that cannot be.
namespace GNFtpFamilies {

// How every family takes its name, the one rule of names: the name is where the family's line puts
// it, from the byte after the one blank that ends the column before it (or the line's start) to the
// line's end, or to the blank before a column after it (a link's to its " -> "). It is the entry's
// name whatever it holds: blanks alone, blanks before or after, a clock, a date, a number, " -> ".
// Where the family pads a column next to the name, the line alone cannot tell which of those blanks
// are the name's: the name is read without them, and nameFrom and nameTo say how far it may reach,
// for the listing's name column or the names-only listing to tell (GNIPWorksMyFTP). Host systems
// whose names hold no blanks (OpenVMS, HP NonStop, z/VM, z/OS) take theirs as fields.
//
// The name from `from` to `to`, as the line holds it.
void lineName(const GNFtpLine::Line& line, int from, int to, GNKit::DirEntry& entry);
// A name in a column the family pads, from `from` (after the one blank that ends the column before
// it) to `to`: the blanks at its start may be padding, and with padsAfter those at its end too. A
// name of blanks alone is those blanks (with padsAfter: one blank that may reach to `to`). False when
// nothing lies between.
bool paddedName(const GNFtpLine::Line& line, int from, int to, bool padsAfter, GNKit::DirEntry& entry);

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
