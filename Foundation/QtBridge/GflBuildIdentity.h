#pragma once

#include <QString>
#include <QtGlobal>

// What the program tells a server about its own build: the build stamp and the release-type text.
// Declared here, below the engine that reports them; the branding implements it and installs itself
// at start-up, so the engine never reaches up into the About layer.
class GflBuildIdentity
{
public:
    virtual ~GflBuildIdentity();

    // The program's build number.
    virtual quint64 buildStamp() const = 0;
    // "Beta" for an alpha or beta build, else empty.
    virtual QString releaseTypeText() const = 0;
};

// The installed identity, or null before one is installed; any thread.
GflBuildIdentity* gflBuildIdentity();
// Installs the identity (not owned: it must outlive every reader); null removes it.
void gflSetBuildIdentity(GflBuildIdentity* identity);
