<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Other</name>
    <message>
        <source>something</source>
        <translation>quelque chose</translation>
    </message>
</context>
</TS>
