#pragma once

#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/JobKey.h"
#include "ClientLib/Sources/StreamedAnswers.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ClientLib09 {

// What a detail answer (file details or metadata of many jobs at once) brought: the ready details
// by job key and the prefixes of the jobs to ask for again.
template <typename Details>
struct DetailAnswer
{
    QMap<QString, Details> ready;
    QStringList askAgain;
};

// Reads a detail answer's records with readAnswerRecords. The first two of `names.fields` are a
// record's job prefix and its status; `detailField` gets every other field (its index there, its
// text and the record's details, made afresh for each record, as assigning job records merges).
// A record without a prefix is dropped; status 0 makes its details ready under the job key (a later
// record of the same key replaces the earlier) when `isReady` has no objection; any other status,
// none read counting as -1, asks for the prefix again.
template <typename Details>
DetailAnswer<Details> readDetailRecords(QVCore::AnswerReader& reader, const AnswerRecordNames& names,
                                        ulong serverId,
                                        const std::function<void(int field, const QString& text, Details& details)>& detailField,
                                        bool (*isReady)(const Details& details) = nullptr)
{
    enum { PrefixField, StatusField };
    DetailAnswer<Details> answer;
    int status = -1;
    QString prefix;
    std::optional<Details> details(std::in_place);
    const auto field = [&](int name, const QString& text) {
        if (name == PrefixField)
            prefix = text;
        else if (name == StatusField)
            status = text.toInt();
        else
            detailField(name, text, *details);
    };
    const auto endRecord = [&] {
        if (!prefix.isEmpty()) {
            if (status != 0)
                answer.askAgain.append(prefix);
            else if (!isReady || isReady(*details))
                answer.ready.insert(jobKey(serverId, prefix), *details);
        }
        status = -1;
        prefix.clear();
        details.emplace();
    };
    readAnswerRecords(reader, names, field, endRecord);
    return answer;
}

// Posts what a detail answer brought as an `Event` (server id, ready details, prefixes to ask
// again) when any details are ready, and empties the answer.
template <typename Event, typename Details>
void deliverDetailAnswer(ulong serverId, DetailAnswer<Details>& answer)
{
    if (!answer.ready.isEmpty())
        postResultEvent(new Event(serverId, answer.ready, answer.askAgain));
    answer = {};
}

} // namespace ClientLib09
