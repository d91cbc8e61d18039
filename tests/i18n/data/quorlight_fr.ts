<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Loc.Gen</name>
    <message>
        <source>Relaunch</source>
        <comment>Loc.kGenRelaunch</comment>
        <translation>Relancer</translation>
    </message>
    <message>
        <source>Unknown</source>
        <comment>Loc.kGenUnknown</comment>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>Loc.kGenCancel</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Loc.Sts</name>
    <message>
        <source>Cancelled</source>
        <comment>Loc.kStsCancelled</comment>
        <translation>Annulé</translation>
    </message>
</context>
<context>
    <name>Loc.Upld</name>
    <message>
        <source>Cancelled</source>
        <comment>Loc.kUpldCancelled</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Loc.AddToI</name>
    <message>
        <source>Every {minutes} Minutes</source>
        <comment>Loc.kAddToIEveryXMinutes</comment>
        <translation>Toutes les {minutes} minutes</translation>
    </message>
</context>
</TS>
