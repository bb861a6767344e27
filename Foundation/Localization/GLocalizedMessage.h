#pragma once

#include "Foundation/Core/GString.h"

#include <cstdint>

class GPathName;
template <class T> class GTable;

// A message held as a string id (or as literal text, id 0) with typed arguments, turned into text
// only when shown, in the language asked for. Building an empty message takes no memory.
class GLocalizedMessage
{
public:
    GLocalizedMessage();
    explicit GLocalizedMessage(std::int32_t stringId);
    explicit GLocalizedMessage(const GString& literal);
    GLocalizedMessage(const GLocalizedMessage& other);
    ~GLocalizedMessage();

    GLocalizedMessage& operator=(const GLocalizedMessage& other);

    // No string id and an empty literal.
    bool isEmpty() const;
    std::int32_t stringId() const { return m_stringId; }

    // Arguments fill "%1" to "%9" (and "%s" in turn) of the text, in the order added.
    void addStringIdArgument(std::int32_t stringId);
    void addIntegerArgument(std::int32_t value);
    void addTextArgument(const GString& text);
    // Shown as the path's internal text.
    void addPathArgument(const GPathName& path);
    void addMessageArgument(const GLocalizedMessage& message);
    // A length in points, shown in the preferred measurement unit.
    void addLengthArgument(double points);
    void clearArguments();
    // Takes over the id and literal and appends deep copies of the other's arguments.
    void copyFrom(const GLocalizedMessage& other);
    // The two messages one after the other; appending to an empty message copies the other.
    void append(const GLocalizedMessage& other);

    // False (text empty) when the language has no text for the id or for a nested message's id.
    bool format(const GString& language, GString& text) const;
    // The current language, falling back to "enUS".
    void formatCurrent(GString& text) const;
    GString toString() const;

private:
    enum class Kind { StringId = 1, Integer = 2, Text = 3, Path = 4, Message = 5, Length = 6 };
    struct Argument
    {
        Kind kind;
        void* value;
    };

    static Argument copyArgument(const Argument& argument);
    static void freeArgument(const Argument& argument);
    void addArgument(Kind kind, void* value);
    bool formatArgument(const Argument& argument, const GString& language, GString& text) const;

    int argumentCount() const;

    std::int32_t m_stringId;
    GString m_literal;
    // Made with the first argument (GTable needs this header through the exception classes).
    GTable<Argument>* m_arguments;
};
