#pragma once

#include <QMetaType>

namespace ClientLib09 {

// How the push call of one job ended, as far as the route's fate goes.
enum class PushEnd {
    Answered, // the server answered it (processed, or not: it said which)
    NotTaken, // the server refused it, or it never reached the server: it may be sent again
    AnswerLost // it may have reached the server, which gave no verdict: the server is asked where the job is first
};

} // namespace ClientLib09

Q_DECLARE_METATYPE(ClientLib09::PushEnd)
