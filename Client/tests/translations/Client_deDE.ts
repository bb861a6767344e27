<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Client09::ClientWindow</name>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Alert</source>
        <translation>Alarm</translation>
    </message>
</context>
</TS>
