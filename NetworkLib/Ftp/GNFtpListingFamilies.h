#pragma once

#include "NetworkLib/Ftp/GNFtpLineFields.h"
#include "NetworkLib/Kit/GNKit.h"

// The readers of the long-listing families, one per family; GNFtpListing tries them in turn. Each
// answers true when the line is an entry of its family and has filled the entry (name, folder and
// link flags, size, time text), false otherwise (the entry is then left in any state).
namespace GNFtpFamilies {

// Families of the Unix and PC servers (GNFtpListingUnix.cpp).
bool unixLs(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool netWare(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool dos(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool os2(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool eplf(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool facts(const GNFtpLine::Line& line, GNKit::DirEntry& entry);

// Families of the host systems (GNFtpListingHosts.cpp).
bool vms(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
// A VMS name too long for its column stands alone; its details follow on the next line.
bool vmsNameAlone(const GNFtpLine::Line& line);
bool ibmI(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool nonStop(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool zvm(const GNFtpLine::Line& line, GNKit::DirEntry& entry);
bool mvs(const GNFtpLine::Line& line, GNKit::DirEntry& entry);

} // namespace GNFtpFamilies
