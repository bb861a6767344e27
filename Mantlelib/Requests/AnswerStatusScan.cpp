#include "Mantlelib/Requests/AnswerStatusScan.h"

#include "Mantlelib/MantleKeys.h"
#include "XmlVocabulary/XMLKey.h"

#include <cstring>

namespace QVCore {

namespace {

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where `what` ends after `at`, or `end` when it never comes.
const char* pastMarker(const char* at, const char* end, QByteArrayView what)
{
    const QByteArrayView rest(at, end - at);
    const qsizetype found = rest.indexOf(what);
    return found < 0 ? end : at + found + what.size();
}

bool markupOpens(const char* at, const char* end, QByteArrayView what)
{
    return end - at >= what.size() && std::memcmp(at, what.data(), size_t(what.size())) == 0;
}

// A start tag between its '<' and its '>': the name and the attributes as written.
struct StartTag {
    QByteArrayView name;
    QByteArrayView attributes;
    bool empty = false; // "<x/>"
};

// The tag's end: the first '>' outside quoted values.
const char* tagClose(const char* at, const char* end)
{
    char quote = 0;
    for (; at < end; ++at) {
        if (quote) {
            quote = *at == quote ? 0 : quote;
        } else if (*at == '"' || *at == '\'') {
            quote = *at;
        } else if (*at == '>') {
            return at;
        }
    }
    return end;
}

// Just past the tag's end; `end` when it has none.
const char* pastTag(const char* at, const char* end)
{
    const char* close = tagClose(at, end);
    return close == end ? end : close + 1;
}

StartTag readTagAt(const char* open, const char* close)
{
    const char* nameEnd = open + 1;
    while (nameEnd < close && !isXmlSpace(*nameEnd) && *nameEnd != '/')
        ++nameEnd;
    StartTag tag;
    tag.name = QByteArrayView(open + 1, nameEnd - open - 1);
    tag.empty = close > open && close[-1] == '/';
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
    const char* at = answer.data();
    const char* const end = at + answer.size();
    int depth = 0;
    while (at < end) {
        at = static_cast<const char*>(std::memchr(at, '<', size_t(end - at)));
        if (!at)
            break;
        if (markupOpens(at, end, "<!--")) {
            at = pastMarker(at + 4, end, "-->");
        } else if (markupOpens(at, end, "<![CDATA[")) {
            at = pastMarker(at + 9, end, "]]>");
        } else if (markupOpens(at, end, "<?")) {
            at = pastMarker(at + 2, end, "?>");
        } else if (markupOpens(at, end, "<!")) {
            at = pastTag(at, end);
        } else if (markupOpens(at, end, "</")) {
            --depth;
            at = pastTag(at, end);
        } else {
            const char* close = tagClose(at, end);
            if (close == end)
                break;
            const StartTag tag = readTagAt(at, close);
            if (depth == 0 && tag.name != listName)
                return {};
            if (depth == 1 && tag.name == requestName) {
                bool isNumber = false;
                const int id = attributeValue(tag.attributes, idName).toInt(&isNumber);
                const QByteArrayView status = attributeValue(tag.attributes, statusName);
                if (isNumber && status != QByteArrayView(MantleKeys::RK_STATUS_PENDING))
                    settled.insert(id);
            }
            depth += tag.empty ? 0 : 1;
            at = close + 1;
        }
    }
    return settled;
}

} // namespace QVCore
