<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>orvan::ModelView</name>
    <message>
        <source>Reset View</source>
        <translation>Weergave herstellen</translation>
    </message>
    <message>
        <source>Drag to Pan Model </source>
        <translation>Sleep om het model te verschuiven </translation>
    </message>
    <message>
        <source> Drag to Rotate Model </source>
        <translation> Sleep om het model te draaien </translation>
    </message>
</context>
</TS>
