<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CDiceDlg</name>
    <message>
        <location filename="../dialogs/CDiceDlg.cpp" line="+262"/>
        <source>Copy &amp;Results</source>
        <translation>&amp;Copier les résultats</translation>
    </message>
</context>
<context>
    <name>CResultsWnd</name>
    <message>
        <location filename="../results/CResultsWnd.cpp" line="+35"/>
        <source>No totals</source>
        <translation>Aucun total</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>1 total, sum %1, mean %2, lowest %3, highest %4</source>
        <translation>1 total, somme %1, moyenne %2, plus bas %3, plus haut %4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%5 totals, sum %1, mean %2, lowest %3, highest %4</source>
        <translation>%5 totaux, somme %1, moyenne %2, plus bas %3, plus haut %4</translation>
    </message>
    <message>
        <location filename="../results/ResultsTableAccessible.cpp" line="+86"/>
        <source>Roll Results</source>
        <translation>Résultats des lancers</translation>
    </message>
</context>
<context>
    <name>CWinApp</name>
    <message>
        <location filename="../platform/CWinApp.cpp" line="+67"/>
        <source>Torvane could not save its settings to %1: %2.</source>
        <translation>Torvane n’a pas pu enregistrer ses réglages dans %1&#xa0;: %2.</translation>
    </message>
</context>
<context>
    <name>DataExchange</name>
    <message>
        <location filename="../platform/DataExchange.cpp" line="+52"/>
        <source>Please enter an integer.</source>
        <translation>Veuillez saisir un nombre entier.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Please enter a positive integer.</source>
        <translation>Veuillez saisir un nombre entier positif.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Please enter an integer between %1 and %2.</source>
        <extracomment>%1 and %2 are the lowest and the highest number the field takes.</extracomment>
        <translation>Veuillez saisir un nombre entier compris entre %1 et %2.</translation>
    </message>
</context>
<context>
    <name>DialogTemplates</name>
    <message>
        <location filename="../resources/DialogTemplates.cpp" line="+33"/>
        <source>&amp;Roll</source>
        <translation>&amp;Lancer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>2-sided</source>
        <translation>2 faces</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>3-sided</source>
        <translation>3 faces</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>4-sided</source>
        <translation>4 faces</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>5-sided</source>
        <translation>5 faces</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>6-sided</source>
        <translation>6 faces</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>8-sided</source>
        <translation>8 faces</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>10-sided</source>
        <translation>10 faces</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>12-sided</source>
        <translation>12 faces</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>20-sided</source>
        <translation>20 faces</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>30-sided</source>
        <translation>30 faces</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Percentile</source>
        <translation>Pourcentage</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Die &amp;Type</source>
        <translation>&amp;Type de dé</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Number of &amp;Dice:</source>
        <translation>Nombre de &amp;dés&#xa0;:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Roll &amp;Bonus:</source>
        <translation>&amp;Bonus&#xa0;:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>R&amp;ange</source>
        <translation>&amp;Intervalle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Minimum:</source>
        <translation>&amp;Minimum&#xa0;:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ma&amp;ximum:</source>
        <translation>Ma&amp;ximum&#xa0;:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Roll Re&amp;sults:</source>
        <translation>&amp;Résultats&#xa0;:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Number of Rolls:</source>
        <translation>&amp;Nombre de lancers&#xa0;:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Audio</source>
        <translation>&amp;Son</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+18"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A&amp;lways On Top</source>
        <translation>&amp;Toujours au premier plan</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>About Torvane</source>
        <translation>À propos de Torvane</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Version 1.0</source>
        <translation>Version 1.0</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Free dice for every table.</source>
        <translation>Des dés libres pour toutes les tables.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <location filename="../platform/HelpWindow.cpp" line="+26"/>
        <source>The help file %1 was not found. It was looked for in: %2.</source>
        <translation>Le fichier d’aide %1 est introuvable. Il a été cherché dans&#xa0;: %2.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Torvane Help</source>
        <translation>Aide de Torvane</translation>
    </message>
</context>
<context>
    <name>ProfileStore</name>
    <message>
        <location filename="../platform/ProfileStore.cpp" line="+73"/>
        <source>neither XDG_CONFIG_HOME nor HOME names an absolute directory</source>
        <translation>ni XDG_CONFIG_HOME ni HOME n’indiquent un dossier absolu</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <location filename="../platform/SettingsFile.cpp" line="+33"/>
        <source>it is not a regular file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it is larger than %1 MiB, too large to be settings</source>
        <translation>il dépasse %1&#xa0;Mio, c’est trop pour des réglages</translation>
    </message>
    <message>
        <location line="+189"/>
        <source>another copy of the program kept it locked</source>
        <translation>une autre instance du programme le gardait verrouillé</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>its lock file could not be made</source>
        <translation>son fichier de verrou n’a pas pu être créé</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <location filename="../resources/StringTable.cpp" line="+9"/>
        <source>&amp;About Torvane...</source>
        <translation>À &amp;propos de Torvane...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
</context>
<context>
    <name>SystemMenu</name>
    <message>
        <location filename="../platform/SystemMenu.cpp" line="+10"/>
        <source>&amp;Move</source>
        <translation>&amp;Déplacer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mi&amp;nimize</source>
        <translation>Réd&amp;uire</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>UpDownCtrl</name>
    <message>
        <location filename="../platform/UpDownCtrl.cpp" line="+21"/>
        <source>Up</source>
        <translation>Augmenter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Down</source>
        <translation>Diminuer</translation>
    </message>
</context>
</TS>
