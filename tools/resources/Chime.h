#pragma once

#include <QByteArray>

// The alert sound: a two-note chime, 0.7 s of 16-bit PCM mono at 22050 Hz, as a WAVE file.
QByteArray alertChimeWav();
