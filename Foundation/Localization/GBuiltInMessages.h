#pragma once

// The foundation library's built-in English ("enUS", WinAnsi) texts. Registration keeps a text that
// is already present for an id.

// The general and file-system messages: the exceptions' codes (2450-2464, 40000-40256).
void registerExceptionMessages();
// The language's name in Roman and in Japanese script (921032, 921033).
void registerLanguageNames();
// The cryptography and key-file messages (10000-10007, 10050-10057).
void registerCryptographyMessages();
// Every built-in table, in start-up order: date and time texts, unit names, general messages,
// language names, cryptography messages. The registry must be initialised.
void registerBuiltInStringTables();
