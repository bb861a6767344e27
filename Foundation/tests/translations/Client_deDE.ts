<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Order</name>
    <message>
        <source>greeting</source>
        <translation>Hallo (Client)</translation>
    </message>
</context>
<context>
    <name>Order</name>
    <message>
        <source>client only</source>
        <translation>nur Client</translation>
    </message>
</context>
<context>
    <name>Lines</name>
    <message>
        <source>first line
second line</source>
        <translation>erste Zeile
zweite Zeile</translation>
    </message>
</context>
</TS>
