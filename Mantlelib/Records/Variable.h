#pragma once

#include <QList>
#include <QString>

// One argument of a variable reference.
struct Argument
{
    QString name;
    QString value;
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

    bool findArgument(const QString& name) const;
    // The first argument of that name's value; empty when absent.
    QString getArgValue(const QString& name) const;
};
