/*
 * Hands the command line to runClient and returns its result.
 */
#include "Client/Startup/RunClient.h"

int main(int argc, char** argv)
{
    return Client09::runClient(argc, argv);
}
