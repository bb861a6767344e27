#pragma once

#include <QList>
#include <QString>

// One argument of a variable reference.
struct Argument
{
    QString name;
    QString value;

    bool operator==(const Argument& other) const { return name == other.name && value == other.value; }
    bool operator!=(const Argument& other) const { return !(*this == other); }
};

// A variable reference: its full name (group, ".", name; empty when there is no variable) and its
// arguments in order.
class Variable
{
public:
    Variable() = default;
    explicit Variable(const QString& fullName, const QList<Argument>& arguments = {});

    QString fullName;
    QList<Argument> arguments;

    // The same full name and the same arguments in the same order, compared exactly.
    bool operator==(const Variable& other) const { return fullName == other.fullName && arguments == other.arguments; }
    bool operator!=(const Variable& other) const { return !(*this == other); }

    bool findArgument(const QString& name) const;
    // The first argument of that name's value; empty when absent.
    QString getArgValue(const QString& name) const;
};
