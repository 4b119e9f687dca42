<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- The cases of translations/nimbrela_en.ts that the text catalogue must read
     as lrelease does; support/TrickyTexts.h says what each one translates to. -->
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>app</name>
    <message>
        <source>&lt;戻る&gt; &amp; &quot;進む&quot; &apos;次&apos;</source>
        <translation>&lt;back&gt; &amp; &quot;forward&quot; &apos;next&apos;</translation>
    </message>
    <message>
        <source>&#x3042;&#12356;</source>
        <translation>&#x41;i&#9;tab</translation>
    </message>
    <message>
        <source>一行目<byte value="xd"/>
二行目</source>
        <translation>first line<byte value="xd"/>
second line<byte value="7"/></translation>
    </message>
    <message>
        <source>C:\パス\%1 "引用"</source>
        <translation>C:\path\%1 "quoted" ??=</translation>
    </message>
    <message>
        <source>未完成</source>
        <translation type="unfinished">unfinished</translation>
    </message>
    <message>
        <source>未訳</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空の訳</source>
        <translation></translation>
    </message>
    <message>
        <source>消えた</source>
        <translation type="vanished">vanished</translation>
    </message>
    <message>
        <source>古い</source>
        <translation type="obsolete">obsolete</translation>
    </message>
    <message numerus="yes">
        <source>%n 台</source>
        <translation>
            <numerusform>%n device</numerusform>
            <numerusform>%n devices</numerusform>
        </translation>
    </message>
    <message>
        <source>二度</source>
        <translation>twice, first</translation>
    </message>
    <message>
        <source>二度</source>
        <translation>twice, second</translation>
    </message>
    <message>
        <source> 前後に空白 </source>
        <translation> spaces around </translation>
    </message>
</context>
<context>
    <name>scan</name>
    <message>
        <source>開始</source>
        <translation>Start scan</translation>
    </message>
</context>
<context>
    <name>app</name>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
</context>
</TS>
