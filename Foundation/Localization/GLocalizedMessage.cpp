/*
 * Keeps a message as an id or literal plus typed arguments on the heap, and builds the text when
 * format is called. An argument is a void pointer with a Kind, the only record of its real type,
 * so the add methods, copyArgument, freeArgument and formatArgument must agree on the type behind
 * each kind. Copying, assignment and append go through copyFrom, which adds to the arguments
 * present, so old ones are cleared beforehand. Nested messages are formatted recursively.
 */
#include "Foundation/Localization/GLocalizedMessage.h"

#include "Foundation/Core/GTable.h"
#include "Foundation/Files/GPathName.h"
#include "Foundation/Localization/GMeasurementUnits.h"
#include "Foundation/Localization/GStringTableRegistry.h"

namespace {

// Precision of length arguments.
constexpr int kLengthDecimals = 9;

} // namespace

GLocalizedMessage::GLocalizedMessage()
    : m_stringId(0), m_arguments(nullptr)
{
}

GLocalizedMessage::GLocalizedMessage(std::int32_t stringId)
    : m_stringId(stringId), m_arguments(nullptr)
{
}

GLocalizedMessage::GLocalizedMessage(const GString& literal)
    : m_stringId(0), m_literal(literal), m_arguments(nullptr)
{
}

// m_arguments must be null before copyFrom runs, because addArgument tests it to decide whether to
// create the table.
GLocalizedMessage::GLocalizedMessage(const GLocalizedMessage& other)
    : m_stringId(0), m_arguments(nullptr)
{
    copyFrom(other);
}

GLocalizedMessage::~GLocalizedMessage()
{
    // The table holds raw pointers and would not free what they point to, so the values go first.
    clearArguments();
    delete m_arguments;
}

// Counting a missing table as zero lets the loops over arguments run without a null test of their
// own.
int GLocalizedMessage::argumentCount() const
{
    return m_arguments ? m_arguments->count() : 0;
}

GLocalizedMessage& GLocalizedMessage::operator=(const GLocalizedMessage& other)
{
    // Without this test, self-assignment would free the very arguments it is about to copy.
    if (this != &other) {
        clearArguments();
        copyFrom(other);
    }
    return *this;
}

// Arguments do not count: a message with id 0, an empty literal and some arguments is still empty.
bool GLocalizedMessage::isEmpty() const
{
    return m_stringId == 0 && m_literal.isEmpty();
}

// Takes ownership of value from the moment of the call. If making or growing the table throws, the
// value is freed before the exception goes on, so callers can pass a fresh allocation directly.
void GLocalizedMessage::addArgument(Kind kind, void* value)
{
    try {
        if (!m_arguments)
            m_arguments = new GTable<Argument>;
        m_arguments->Append(Argument{kind, value});
    } catch (...) {
        freeArgument(Argument{kind, value});
        throw;
    }
}

void GLocalizedMessage::addStringIdArgument(std::int32_t stringId)
{
    addArgument(Kind::StringId, new std::int32_t(stringId));
}

void GLocalizedMessage::addIntegerArgument(std::int32_t value)
{
    addArgument(Kind::Integer, new std::int32_t(value));
}

void GLocalizedMessage::addTextArgument(const GString& text)
{
    addArgument(Kind::Text, new GString(text));
}

void GLocalizedMessage::addPathArgument(const GPathName& path)
{
    addArgument(Kind::Path, new GPathName(path));
}

void GLocalizedMessage::addMessageArgument(const GLocalizedMessage& message)
{
    addArgument(Kind::Message, new GLocalizedMessage(message));
}

void GLocalizedMessage::addLengthArgument(double points)
{
    addArgument(Kind::Length, new double(points));
}

GLocalizedMessage::Argument GLocalizedMessage::copyArgument(const Argument& argument)
{
    switch (argument.kind) {
    case Kind::StringId:
    case Kind::Integer:
        return {argument.kind, new std::int32_t(*static_cast<const std::int32_t*>(argument.value))};
    case Kind::Text:
        return {argument.kind, new GString(*static_cast<const GString*>(argument.value))};
    case Kind::Path:
        return {argument.kind, new GPathName(*static_cast<const GPathName*>(argument.value))};
    case Kind::Message:
        return {argument.kind, new GLocalizedMessage(*static_cast<const GLocalizedMessage*>(argument.value))};
    case Kind::Length:
        return {argument.kind, new double(*static_cast<const double*>(argument.value))};
    }
    return {argument.kind, nullptr};
}

// The cast must name the type the value was allocated as, since deleting through a void pointer is
// undefined. A new kind needs a case here as well as in copyArgument and formatArgument.
void GLocalizedMessage::freeArgument(const Argument& argument)
{
    switch (argument.kind) {
    case Kind::StringId:
    case Kind::Integer:
        delete static_cast<std::int32_t*>(argument.value);
        break;
    case Kind::Text:
        delete static_cast<GString*>(argument.value);
        break;
    case Kind::Path:
        delete static_cast<GPathName*>(argument.value);
        break;
    case Kind::Message:
        delete static_cast<GLocalizedMessage*>(argument.value);
        break;
    case Kind::Length:
        delete static_cast<double*>(argument.value);
        break;
    }
}

void GLocalizedMessage::clearArguments()
{
    for (int i = 0; i < argumentCount(); ++i)
        freeArgument((*m_arguments)[i]);
    // The table itself is kept for reuse; only the destructor deletes it.
    if (m_arguments)
        m_arguments->RemoveAll();
}

// The other message must be a different object if it has arguments, because each copy added would
// raise the count this loop runs to.
void GLocalizedMessage::copyFrom(const GLocalizedMessage& other)
{
    m_stringId = other.m_stringId;
    m_literal = other.m_literal;
    for (int i = 0; i < other.argumentCount(); ++i) {
        const Argument copy = copyArgument((*other.m_arguments)[i]);
        addArgument(copy.kind, copy.value);
    }
}

void GLocalizedMessage::append(const GLocalizedMessage& other)
{
    if (isEmpty()) {
        clearArguments();
        copyFrom(other);
        return;
    }
    if (other.isEmpty())
        return;
    // Copied before clearing, which frees the present arguments. The message then becomes the
    // literal "%1%2" around two nested messages: appending B to A gives (A, B), and appending C to
    // that gives ((A, B), C), one level deeper each time.
    const GLocalizedMessage first(*this);
    clearArguments();
    m_stringId = 0;
    m_literal = GString("%1%2");
    addMessageArgument(first);
    addMessageArgument(other);
}

bool GLocalizedMessage::formatArgument(const Argument& argument, const GString& language, GString& text) const
{
    switch (argument.kind) {
    case Kind::StringId:
        // A missing text for an id argument is not reported as a failure here, whereas a nested
        // message passes its own failure up.
        text = GStringTableRegistry::stringRef(language, *static_cast<const std::int32_t*>(argument.value));
        return true;
    case Kind::Integer:
        text = GString(*static_cast<const std::int32_t*>(argument.value));
        return true;
    case Kind::Text:
        text = *static_cast<const GString*>(argument.value);
        return true;
    case Kind::Path:
        text = static_cast<const GPathName*>(argument.value)->pathString();
        return true;
    case Kind::Message:
        return static_cast<const GLocalizedMessage*>(argument.value)->format(language, text);
    case Kind::Length:
        // formatLength appends to the text it is given, so old content has to go first.
        text.clear();
        GMeasurementUnits::formatLength(text, *static_cast<const double*>(argument.value), kLengthDecimals);
        return true;
    }
    return false;
}

bool GLocalizedMessage::format(const GString& language, GString& text) const
{
    if (m_stringId != 0) {
        if (!GStringTableRegistry::lookupString(language, m_stringId, text))
            return false;
    } else {
        text = m_literal;
    }
    // Without arguments the text is returned untouched, so a "%1" in it stays as written.
    if (argumentCount() == 0)
        return true;
    // Argument texts are collected first and filled in together, so a nested failure never leaves
    // a half-filled message.
    GTable<GString> texts;
    for (int i = 0; i < argumentCount(); ++i) {
        GString argumentText;
        if (!formatArgument((*m_arguments)[i], language, argumentText)) {
            text.clear();
            return false;
        }
        texts.Append(argumentText);
    }
    text.format(texts);
    return true;
}

void GLocalizedMessage::formatCurrent(GString& text) const
{
    GString language;
    GStringTableRegistry::currentLanguage(language);
    // The result of the "enUS" attempt is not checked, so the caller cannot tell from this method
    // whether a text was found.
    if (!format(language, text))
        format(GString("enUS"), text);
}

GString GLocalizedMessage::toString() const
{
    GString text;
    formatCurrent(text);
    return text;
}
