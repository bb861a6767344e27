#pragma once

class GInStream;
class GOutStream;

// Pours the input into the output in chunks of 102,400 bytes until the input ends; answers the count
// written. Each chunk is a weightless sub-task of the default progress center, so an abort request
// stops the copy between chunks.
int copyStream(GInStream& input, GOutStream& output);
