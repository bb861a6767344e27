/*
 * Collects ids in one forward pass over the answer's tags, without building a tree.
 * settledRequestIds tracks the nesting depth, readTagAt cuts each start tag into name and
 * attributes, and attributeValue searches the attributes of requests directly under the root. The
 * pieces are views into the answer's bytes, so those bytes must outlive the scan.
 */
#include "Mantlelib/Requests/AnswerStatusScan.h"

#include "Foundation/QtBridge/GflMarkupTags.h"
#include "Mantlelib/MantleKeys.h"
#include "XmlVocabulary/XMLKey.h"

namespace QVCore {

namespace {

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A start tag between its '<' and its '>': the name and the attributes as written.
struct StartTag {
    QByteArrayView name;
    QByteArrayView attributes;
    bool empty = false; // "<x/>"
};

StartTag readTagAt(const char* open, const char* close)
{
    const char* nameEnd = open + 1;
    while (nameEnd < close && !isXmlSpace(*nameEnd) && *nameEnd != '/')
        ++nameEnd;
    StartTag tag;
    tag.name = QByteArrayView(open + 1, nameEnd - open - 1);
    tag.empty = close > open && close[-1] == '/';
    // The closing slash is left out: for an empty tag x the name loop stops at the slash, and
    // close - nameEnd - 1 gives 0 attribute bytes.
    tag.attributes = QByteArrayView(nameEnd, close - nameEnd - (tag.empty ? 1 : 0));
    return tag;
}

// The raw value of attribute `name`; null when the tag has none.
QByteArrayView attributeValue(QByteArrayView attributes, QByteArrayView name)
{
    const char* at = attributes.data();
    const char* end = at + attributes.size();
    while (at < end) {
        while (at < end && isXmlSpace(*at))
            ++at;
        const char* nameStart = at;
        while (at < end && *at != '=' && !isXmlSpace(*at))
            ++at;
        const QByteArrayView found(nameStart, at - nameStart);
        while (at < end && isXmlSpace(*at))
            ++at;
        if (at >= end || *at != '=')
            return {};
        ++at;
        while (at < end && isXmlSpace(*at))
            ++at;
        if (at >= end || (*at != '"' && *at != '\''))
            return {};
        const char quote = *at++;
        const char* valueStart = at;
        while (at < end && *at != quote)
            ++at;
        // Compared only after the whole quoted value was passed, so text inside another
        // attribute's value is never taken for a name.
        if (found == name)
            return QByteArrayView(valueStart, at - valueStart);
        ++at;
    }
    return {};
}

} // namespace

QSet<int> settledRequestIds(QByteArrayView answer)
{
    static const QByteArray listName = XMLKey::RK_REQUESTLIST.toUtf8();
    static const QByteArray requestName = XMLKey::RK_REQUEST.toUtf8();
    static const QByteArray idName = XMLKey::RK_REQUEST_ID.toUtf8();
    static const QByteArray statusName = XMLKey::RK_REQUEST_STATUS.toUtf8();

    QSet<int> settled;
    GXmlBounds::MarkupTags<char> tags(answer.data(), answer.data() + answer.size());
    GXmlBounds::MarkupTags<char>::Tag found;
    int depth = 0;
    while (tags.next(found)) {
        if (found.isEndTag()) {
            --depth;
            continue;
        }
        // A tag cut off by the end of the bytes stops the scan; ids found so far are kept.
        if (!found.closed)
            break;
        const StartTag tag = readTagAt(found.open, found.close);
        if (depth == 0 && tag.name != listName)
            return {};
        if (depth == 1 && tag.name == requestName) {
            bool isNumber = false;
            const int id = attributeValue(tag.attributes, idName).toInt(&isNumber);
            const QByteArrayView status = attributeValue(tag.attributes, statusName);
            // A missing status is a null view, which differs from pending and so settles the
            // request, just as readChildStatus fails it.
            if (isNumber && status != QByteArrayView(MantleKeys::RK_STATUS_PENDING))
                settled.insert(id);
        }
        // The tests above use the depth before this tag: 0 for the root, 1 for its requests. An
        // empty tag has no end tag to lower the depth again, so it must not raise it.
        depth += tag.empty ? 0 : 1;
    }
    return settled;
}

} // namespace QVCore
