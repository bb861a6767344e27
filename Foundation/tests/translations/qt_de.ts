<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QtOrder</name>
    <message>
        <source>qt text</source>
        <translation>Qt-Text</translation>
    </message>
</context>
</TS>
