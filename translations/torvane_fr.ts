<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CDiceDlg</name>
    <message>
        <source>Copy &amp;Results</source>
        <translation>&amp;Copier les résultats</translation>
    </message>
    <message>
        <source>&amp;Statistics...</source>
        <translation>&amp;Statistiques...</translation>
    </message>
    <message>
        <source>Dice &amp;Tray...</source>
        <translation>P&amp;iste de dés...</translation>
    </message>
    <message>
        <source>Only digits can be typed here. Use the down arrow or Down for a negative bonus.</source>
        <translation>Seuls des chiffres peuvent être saisis ici. Pour un bonus négatif, utilisez la flèche vers le bas ou la touche Bas.</translation>
    </message>
</context>
<context>
    <name>COptionsDlg</name>
    <message>
        <source>This desktop does not keep windows on top.</source>
        <translation>Ce bureau ne garde pas les fenêtres au premier plan.</translation>
    </message>
</context>
<context>
    <name>CResultsWnd</name>
    <message>
        <source>No totals</source>
        <translation>Aucun total</translation>
    </message>
    <message>
        <source>1 total, sum %1, mean %2, lowest %3, highest %4</source>
        <translation>1 total, somme %1, moyenne %2, plus bas %3, plus haut %4</translation>
    </message>
    <message>
        <source>%5 totals, sum %1, mean %2, lowest %3, highest %4</source>
        <translation>%5 totaux, somme %1, moyenne %2, plus bas %3, plus haut %4</translation>
    </message>
    <message>
        <source>Roll Results</source>
        <translation>Résultats des lancers</translation>
    </message>
</context>
<context>
    <name>CWinApp</name>
    <message>
        <source>Torvane could not save its settings to %1: %2.</source>
        <translation>Torvane n’a pas pu enregistrer ses réglages dans %1&#xa0;: %2.</translation>
    </message>
</context>
<context>
    <name>DataExchange</name>
    <message>
        <source>Please enter an integer.</source>
        <translation>Veuillez saisir un nombre entier.</translation>
    </message>
    <message>
        <source>Please enter a positive integer.</source>
        <translation>Veuillez saisir un nombre entier positif.</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <extracomment>%1 and %2 are the lowest and the highest number the field takes.</extracomment>
        <translation>Veuillez saisir un nombre entier compris entre %1 et %2.</translation>
    </message>
</context>
<context>
    <name>DialogTemplates</name>
    <message>
        <source>&amp;Roll</source>
        <translation>&amp;Lancer</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>2-sided</source>
        <translation>2 faces</translation>
    </message>
    <message>
        <source>3-sided</source>
        <translation>3 faces</translation>
    </message>
    <message>
        <source>4-sided</source>
        <translation>4 faces</translation>
    </message>
    <message>
        <source>5-sided</source>
        <translation>5 faces</translation>
    </message>
    <message>
        <source>6-sided</source>
        <translation>6 faces</translation>
    </message>
    <message>
        <source>8-sided</source>
        <translation>8 faces</translation>
    </message>
    <message>
        <source>10-sided</source>
        <translation>10 faces</translation>
    </message>
    <message>
        <source>12-sided</source>
        <translation>12 faces</translation>
    </message>
    <message>
        <source>20-sided</source>
        <translation>20 faces</translation>
    </message>
    <message>
        <source>30-sided</source>
        <translation>30 faces</translation>
    </message>
    <message>
        <source>Percentile</source>
        <translation>Pourcentage</translation>
    </message>
    <message>
        <source>Die &amp;Type</source>
        <translation>&amp;Type de dé</translation>
    </message>
    <message>
        <source>Number of &amp;Dice:</source>
        <translation>Nombre de &amp;dés&#xa0;:</translation>
    </message>
    <message>
        <source>Roll &amp;Bonus:</source>
        <translation>&amp;Bonus&#xa0;:</translation>
    </message>
    <message>
        <source>R&amp;ange</source>
        <translation>&amp;Intervalle</translation>
    </message>
    <message>
        <source>&amp;Minimum:</source>
        <translation>&amp;Minimum&#xa0;:</translation>
    </message>
    <message>
        <source>Ma&amp;ximum:</source>
        <translation>Ma&amp;ximum&#xa0;:</translation>
    </message>
    <message>
        <source>Roll Re&amp;sults:</source>
        <translation>&amp;Résultats&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Number of Rolls:</source>
        <translation>&amp;Nombre de lancers&#xa0;:</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>&amp;Audio</source>
        <translation>&amp;Son</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>A&amp;lways On Top</source>
        <translation>&amp;Toujours au premier plan</translation>
    </message>
    <message>
        <source>About Torvane</source>
        <translation>À propos de Torvane</translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <translation>Version 1.0</translation>
    </message>
    <message>
        <source>Free dice for every table.</source>
        <translation>Des dés libres pour toutes les tables.</translation>
    </message>
</context>
<context>
    <name>DiceTrayWindow</name>
    <message>
        <source>&amp;Roll</source>
        <translation>&amp;Lancer</translation>
    </message>
    <message>
        <source>Save as &amp;Preset...</source>
        <translation>Enregistrer comme &amp;modèle...</translation>
    </message>
    <message>
        <source>Clas&amp;sic dice (the dialog&apos;s generator)</source>
        <translation>Dés &amp;classiques (le générateur de la boîte de dialogue)</translation>
    </message>
    <message>
        <source>Repe&amp;at</source>
        <translation>&amp;Relancer</translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation>C&amp;opier</translation>
    </message>
    <message>
        <source>Copy Co&amp;mmand</source>
        <translation>Copier la comma&amp;nde</translation>
    </message>
    <message>
        <source>Clear Histor&amp;y</source>
        <translation>&amp;Vider l&apos;historique</translation>
    </message>
    <message>
        <source>E&amp;xport History...</source>
        <translation>E&amp;xporter l&apos;historique...</translation>
    </message>
    <message>
        <source>&amp;Keep history between runs</source>
        <translation>&amp;Garder l&apos;historique d&apos;une session à l&apos;autre</translation>
    </message>
    <message>
        <source>Torvane Dice Tray</source>
        <translation>Piste de dés Torvane</translation>
    </message>
    <message>
        <source>&amp;Expression:</source>
        <translation>&amp;Expression :</translation>
    </message>
    <message>
        <source>for example 4d6dl1 or 2d20kh1+5</source>
        <translation>par exemple 4d6dl1 ou 2d20kh1+5</translation>
    </message>
    <message>
        <source>Odds</source>
        <translation>Probabilités</translation>
    </message>
    <message>
        <source>&amp;History:</source>
        <translation>&amp;Historique :</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Type an expression to see its odds.</source>
        <translation>Tapez une expression pour voir ses probabilités.</translation>
    </message>
    <message>
        <source>Column %1: %2</source>
        <translation>Colonne %1 : %2</translation>
    </message>
    <message>
        <source>No odds until the expression reads.</source>
        <translation>Pas de probabilités tant que l&apos;expression ne se lit pas.</translation>
    </message>
    <message>
        <source>No exact odds: %1.</source>
        <translation>Pas de probabilités exactes : %1.</translation>
    </message>
    <message>
        <source>%1: %2, dice %3</source>
        <translation>%1 : %2, dés %3</translation>
    </message>
    <message>
        <source>Save as Preset</source>
        <translation>Enregistrer comme modèle</translation>
    </message>
    <message>
        <source>&amp;Name of the preset for %1:</source>
        <translation>No&amp;m du modèle pour %1 :</translation>
    </message>
    <message>
        <source>Rename Preset</source>
        <translation>Renommer le modèle</translation>
    </message>
    <message>
        <source>&amp;New name:</source>
        <translation>&amp;Nouveau nom :</translation>
    </message>
    <message>
        <source>The presets could not be saved to %1: %2.</source>
        <translation>Les modèles n&apos;ont pas pu être enregistrés dans %1 : %2.</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>Fichiers JSON (*.json)</translation>
    </message>
    <message>
        <source>Export History</source>
        <translation>Exporter l&apos;historique</translation>
    </message>
    <message>
        <source>%1 could not be saved: %2.</source>
        <translation>%1 n&apos;a pas pu être enregistré : %2.</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>A preset&apos;s name is not blank and holds none of %1.</source>
        <translation>Le nom d&apos;un modèle n&apos;est pas vide et ne contient aucun de %1.</translation>
    </message>
    <message>
        <source>Working out the odds...</source>
        <translation>Calcul des probabilités...</translation>
    </message>
</context>
<context>
    <name>EditCtrl</name>
    <message>
        <source>Only digits can be typed here.</source>
        <translation>Seuls des chiffres peuvent être saisis ici.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>The help file %1 was not found. It was looked for in: %2.</source>
        <translation>Le fichier d’aide %1 est introuvable. Il a été cherché dans&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Torvane Help</source>
        <translation>Aide de Torvane</translation>
    </message>
</context>
<context>
    <name>HistogramTable</name>
    <message>
        <source>Totals</source>
        <translation>Totaux</translation>
    </message>
    <message>
        <source>Rolled</source>
        <translation>Tirés</translation>
    </message>
    <message>
        <source>Fair dice</source>
        <translation>Dés équilibrés</translation>
    </message>
    <message>
        <source>Histogram as a table</source>
        <translation>Histogramme sous forme de tableau</translation>
    </message>
    <message>
        <source>One row per bin: its totals, how many rolls fell in it, and how many fair dice would give.</source>
        <translation>Une ligne par classe&#xa0;: ses totaux, combien de lancers y sont tombés et combien des dés équilibrés en donneraient.</translation>
    </message>
</context>
<context>
    <name>HistogramView</name>
    <message>
        <source>Histogram of the totals</source>
        <translation>Histogramme des totaux</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 à %2</translation>
    </message>
    <message>
        <source>No totals to show.</source>
        <translation>Aucun total à afficher.</translation>
    </message>
    <message numerus="yes">
        <source>Totals rolled: %Ln. Bins: %1, from %2 to %3, each %4 wide; a line shows the counts fair dice would give. The table lists every bin.</source>
        <translation>
            <numerusform>Total tiré&#xa0;: %Ln. Classes&#xa0;: %1, de %2 à %3, chacune large de %4&#xa0;; une ligne montre les effectifs que donneraient des dés équilibrés. Le tableau liste chaque classe.</numerusform>
            <numerusform>Totaux tirés&#xa0;: %Ln. Classes&#xa0;: %1, de %2 à %3, chacune large de %4&#xa0;; une ligne montre les effectifs que donneraient des dés équilibrés. Le tableau liste chaque classe.</numerusform>
        </translation>
    </message>
    <message>
        <source>No totals yet</source>
        <translation>Pas encore de totaux</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Number of rolls</source>
        <translation>Nombre de lancers</translation>
    </message>
    <message>
        <source>Rolled</source>
        <translation>Tirés</translation>
    </message>
    <message>
        <source>Fair dice</source>
        <translation>Dés équilibrés</translation>
    </message>
</context>
<context>
    <name>HistoryEntry</name>
    <message>
        <source>%1  %2: %3 = %4  (%5)</source>
        <translation>%1  %2 : %3 = %4  (%5)</translation>
    </message>
</context>
<context>
    <name>HistoryFile</name>
    <message>
        <source>neither XDG_DATA_HOME nor HOME names an absolute directory</source>
        <translation>ni XDG_DATA_HOME ni HOME ne désigne un dossier absolu</translation>
    </message>
</context>
<context>
    <name>OddsView</name>
    <message>
        <source>Mean:</source>
        <translation>Moyenne :</translation>
    </message>
    <message>
        <source>Standard deviation:</source>
        <translation>Écart type :</translation>
    </message>
    <message>
        <source>&amp;Target:</source>
        <translation>Ci&amp;ble :</translation>
    </message>
    <message>
        <source>At least the target:</source>
        <translation>Au moins la cible :</translation>
    </message>
    <message>
        <source>At most the target:</source>
        <translation>Au plus la cible :</translation>
    </message>
    <message>
        <source>Exactly the target:</source>
        <translation>Exactement la cible :</translation>
    </message>
    <message>
        <source>Chance of each total</source>
        <translation>Probabilité de chaque total</translation>
    </message>
    <message>
        <source>A die stops at the limit of explosions or re-rolls with a chance of %1; those rolls are in these figures.</source>
        <translation>Un dé s&apos;arrête à la limite des explosions ou des relances avec une probabilité de %1 ; ces lancers sont compris dans ces chiffres.</translation>
    </message>
</context>
<context>
    <name>PresetBar</name>
    <message>
        <source>Unreadable preset</source>
        <translation>Modèle illisible</translation>
    </message>
    <message>
        <source>As the settings file has it: %1</source>
        <translation>Tel que dans le fichier de réglages : %1</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Renommer...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Move &amp;Left</source>
        <translation>Vers la &amp;gauche</translation>
    </message>
    <message>
        <source>Move Ri&amp;ght</source>
        <translation>Vers la &amp;droite</translation>
    </message>
</context>
<context>
    <name>PressDice</name>
    <message>
        <source>Drawn from %1 to %2: %3</source>
        <translation>Tiré de %1 à %2 : %3</translation>
    </message>
    <message>
        <source>No dice</source>
        <translation>Aucun dé</translation>
    </message>
    <message>
        <source>Dice: %1</source>
        <translation>Dés : %1</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>%1 dice: %2</source>
        <translation>%1 dés : %2</translation>
    </message>
    <message>
        <source>%1; bonus %2</source>
        <translation>%1 ; bonus %2</translation>
    </message>
</context>
<context>
    <name>ProfileStore</name>
    <message>
        <source>neither XDG_CONFIG_HOME nor HOME names an absolute directory</source>
        <translation>ni XDG_CONFIG_HOME ni HOME n’indiquent un dossier absolu</translation>
    </message>
    <message>
        <source>the directory named by %1 is not valid UTF-8</source>
        <translation>le dossier que désigne %1 n’est pas en UTF-8 valide</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB, too large to be settings</source>
        <translation>il dépasse %1&#xa0;Mio, c’est trop pour des réglages</translation>
    </message>
    <message>
        <source>another copy of the program kept it locked</source>
        <translation>une autre instance du programme le gardait verrouillé</translation>
    </message>
    <message>
        <source>with the new values it would be larger than %1 MiB, too large to be settings</source>
        <translation>avec les nouvelles valeurs, il dépasserait %1&#xa0;Mio, c’est trop pour des réglages</translation>
    </message>
    <message>
        <source>its lock file %1 cannot be used: %2</source>
        <translation>son fichier de verrou %1 est inutilisable&#xa0;: %2</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>c’est un lien symbolique</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>no dice</source>
        <translation>aucun dé</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>None: the command-line roller rolls dice only.</source>
        <translation>Aucun&#xa0;: le lanceur en ligne de commande ne lance que des dés.</translation>
    </message>
    <message>
        <source>None: the command-line roller does not take %1.</source>
        <translation>Aucun&#xa0;: le lanceur en ligne de commande n’accepte pas %1.</translation>
    </message>
    <message>
        <source>p &lt; %1</source>
        <translation>p &lt; %1</translation>
    </message>
    <message>
        <source>p = %1</source>
        <translation>p = %1</translation>
    </message>
    <message>
        <source>Consistent with fair dice (%1)</source>
        <translation>Compatible avec des dés équilibrés (%1)</translation>
    </message>
    <message>
        <source>Unusual for fair dice (%1)</source>
        <translation>Inhabituel pour des dés équilibrés (%1)</translation>
    </message>
    <message>
        <source>Too few totals to judge</source>
        <translation>Trop peu de totaux pour juger</translation>
    </message>
    <message>
        <source>Rolled:</source>
        <translation>Tiré&#xa0;:</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Nombre&#xa0;:</translation>
    </message>
    <message>
        <source>Sum:</source>
        <translation>Somme&#xa0;:</translation>
    </message>
    <message>
        <source>Mean:</source>
        <translation>Moyenne&#xa0;:</translation>
    </message>
    <message>
        <source>Median:</source>
        <translation>Médiane&#xa0;:</translation>
    </message>
    <message>
        <source>Standard deviation:</source>
        <translation>Écart type&#xa0;:</translation>
    </message>
    <message>
        <source>Lowest:</source>
        <translation>Plus bas&#xa0;:</translation>
    </message>
    <message>
        <source>Highest:</source>
        <translation>Plus haut&#xa0;:</translation>
    </message>
    <message>
        <source>Most frequent:</source>
        <translation>Le plus fréquent&#xa0;:</translation>
    </message>
    <message>
        <source>Mean of fair dice:</source>
        <translation>Moyenne de dés équilibrés&#xa0;:</translation>
    </message>
    <message>
        <source>Standard deviation of fair dice:</source>
        <translation>Écart type de dés équilibrés&#xa0;:</translation>
    </message>
    <message>
        <source>Verdict:</source>
        <translation>Verdict&#xa0;:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Remarque&#xa0;:</translation>
    </message>
    <message>
        <source>Generator state before the press:</source>
        <translation>État du générateur avant le lancer&#xa0;:</translation>
    </message>
    <message>
        <source>Numbers drawn from the generator:</source>
        <translation>Nombres tirés du générateur&#xa0;:</translation>
    </message>
    <message>
        <source>Same totals from the command line:</source>
        <translation>Mêmes totaux en ligne de commande&#xa0;:</translation>
    </message>
    <message>
        <source>Save &amp;Totals...</source>
        <translation>Enregistrer les &amp;totaux...</translation>
    </message>
    <message>
        <source>Save C&amp;hart...</source>
        <translation>Enregistrer le &amp;graphique...</translation>
    </message>
    <message>
        <source>Torvane Statistics</source>
        <translation>Statistiques de Torvane</translation>
    </message>
    <message>
        <source>This press</source>
        <translation>Ce lancer</translation>
    </message>
    <message>
        <source>Fair dice</source>
        <translation>Dés équilibrés</translation>
    </message>
    <message>
        <source>Ch&amp;art</source>
        <translation>Grap&amp;hique</translation>
    </message>
    <message>
        <source>Ta&amp;ble</source>
        <translation>Ta&amp;bleau</translation>
    </message>
    <message>
        <source>Roll it again</source>
        <translation>Relancer à l’identique</translation>
    </message>
    <message>
        <source>Nothing yet: press Roll in the main window.</source>
        <translation>Rien pour l’instant&#xa0;: appuyez sur Lancer dans la fenêtre principale.</translation>
    </message>
    <message>
        <source>No dice were rolled: there is nothing to judge</source>
        <translation>Aucun dé n’a été lancé&#xa0;: il n’y a rien à juger</translation>
    </message>
    <message>
        <source>This press used more numbers than the generator&apos;s cycle of %1; its totals are not independent.</source>
        <translation>Ce lancer a consommé plus de nombres que le cycle du générateur, qui est de %1&#xa0;; ses totaux ne sont pas indépendants.</translation>
    </message>
    <message>
        <source>Save Totals</source>
        <translation>Enregistrer les totaux</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;Text files (*.txt)</source>
        <translation>Fichiers CSV (*.csv);;Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Images PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG images (*.svg)</source>
        <translation>Images SVG (*.svg)</translation>
    </message>
    <message>
        <source>Save Chart</source>
        <translation>Enregistrer le graphique</translation>
    </message>
    <message>
        <source>%1 could not be saved: %2.</source>
        <translation>%1 n’a pas pu être enregistré&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Fair dice stray this far from their odds in about %1 of 100 presses, so these totals give no reason to doubt them.</source>
        <translation>Des dés équilibrés s’écartent autant de leurs probabilités dans environ %1 lancers sur 100&#xa0;: ces totaux ne donnent donc aucune raison de douter d’eux.</translation>
    </message>
    <message>
        <source>Fair dice stray this far from their odds in fewer than 1 of 100 presses: worth a second look, though it does happen.</source>
        <translation>Des dés équilibrés s’écartent autant de leurs probabilités dans moins de 1 lancer sur 100&#xa0;: cela vaut un second regard, même si cela arrive.</translation>
    </message>
    <message>
        <source>A judgement needs more totals: roll more of them at once.</source>
        <translation>Pour juger, il faut plus de totaux&#xa0;: lancez-en davantage à la fois.</translation>
    </message>
    <message>
        <source>What does p mean?</source>
        <translation>Que signifie p&#xa0;?</translation>
    </message>
    <message>
        <source>C&amp;opy Command</source>
        <translation>C&amp;opier la commande</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>&amp;About Torvane...</source>
        <translation>À &amp;propos de Torvane...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
</context>
<context>
    <name>SystemMenu</name>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Déplacer</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Réd&amp;uire</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>TrayHistory</name>
    <message>
        <source>The history could not be kept in %1: %2.</source>
        <translation>L&apos;historique n&apos;a pas pu être conservé dans %1 : %2.</translation>
    </message>
</context>
<context>
    <name>UpDownCtrl</name>
    <message>
        <source>Up</source>
        <translation>Augmenter</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Diminuer</translation>
    </message>
</context>
</TS>
