// The fixed French texts of the check engine, gathered so that their exact
// spelling, inner spaces and trailing spaces can be checked at a glance.
#pragma once

#include <string_view>

namespace norwelt::texts {

using T = std::u16string_view;

// Report header
inline constexpr T ReportFileName = u"Norwelt.log.wri";
// Ends in a space, so the text appended to it needs none of its own.
inline constexpr T HeaderPrefix = u"Norwelt.wri ";
inline constexpr T Blank = u" ";
inline constexpr T CreatedByProgram = u"créé par Norwelt.exe";
inline constexpr T CreatedByAuthor = u"créé par Ambrevoix";
inline constexpr T AuthorMail = u"ambrevoix@example.org";
inline constexpr T AuthorWebPage = u"http://www.example.org/norwelt/";
// The "ERREUR : " mark is written into each failure text and not put on by code, so changing the
// mark means changing each of them. A text that ends in " : " leaves its sentence open for a name
// or a reason; one that ends in a full stop, such as NoActivitiesFolder, is complete as it stands.
inline constexpr T ReportNotWritable = u"ERREUR : Le fichier ne peut pas être écrit : ";

// Run start and end
inline constexpr T RouteHeading = u"Controle des activités de l'itinéraire :";
// Headings end at the colon with no space after it, so a folder appended on the same line would
// touch the colon.
inline constexpr T ActivitiesHeading = u"Controle des activités du répertoire :";
inline constexpr T NoActivitiesFolder = u"ERREUR : Le dossier des activités n'existe pas.";
// The six count labels follow the order of RunTally's fields, with their colons at character 34:
// "Nombre d'Activités controlées" has 29 characters and takes 4 spaces, while "Nombre de
// Locomotives controlées", the longest, has 32 and takes 1. A longer word in one of them means
// padding the others again.
inline constexpr T CountActivities = u"Nombre d'Activités controlées    : ";
inline constexpr T CountPaths = u"Nombre de Chemin controlés       : ";
inline constexpr T CountServices = u"Nombre de Service controlés      : ";
inline constexpr T CountConsists = u"Nombre de Rames controlées       : ";
inline constexpr T CountEngines = u"Nombre de Locomotives controlées : ";
inline constexpr T CountWagons = u"Nombre de Wagons controlés       : ";
inline constexpr T ClosingLine = u"Tous ces messages sont visibles dans le fichier Norwelt.wri";
inline constexpr T InternalError = u"ERREUR : Le contrôle s'est arrêté sur une erreur interne : ";

// Activity
inline constexpr T ActivityFileLabel = u"Nom du fichier de l'activité : ";
// The name and path labels are padded to the colon of ActivityFileLabel, at character 30, but stop
// at the colon: a value set right after them touches it, whereas the file label brings its own
// space.
inline constexpr T ActivityNameLabel = u"Nom complet de l'activité    :";
inline constexpr T ActivityPathLabel = u"Nom du chemin                :";
// The player's and the traffic service's labels share a column of their own, with the colon at
// character 27. The traffic label ends in a space and the player's does not, so code that builds
// both lines alike spaces them differently.
inline constexpr T PlayerServiceLabel = u"Nom du service du joueur  :";
inline constexpr T TrafficServiceLabel = u"Nom d'un service traffic  : ";
inline constexpr T NoLooseConsists = u"Pas de Rames libres dans cette activité.";
inline constexpr T RenameFailed = u"ERREUR : Le fichier de l'activité n'a pas pu être renommé en : ";
// The space comes first, so that a size appended to directly reads "2048 octets".
inline constexpr T Octets = u" octets";
inline constexpr T Dash = u" - ";
inline constexpr T FileUnreadable = u"ERREUR : Le fichier ne peut pas être lu : ";

// Prompt
inline constexpr T NotPlayable = u"L'activité n'est pas jouable.";
// The question ends with the proposed file name, so the name has to be appended before the prompt
// is shown. RenameFailed is left open in the same way, for the name that could not be given.
inline constexpr T AskRename = u"Voulez vous renommer le fichier de l'activité en : ";
// The dot is part of the suffix; code that adds one itself would write two.
inline constexpr T OldSuffix = u".old";

// Loose consists
inline constexpr T LooseHeading = u"Rame(s) libre(s) :";
// Same words as LoosePromptLabel except for the final space, which the prompt's label has and this
// one lacks. Merging the two would change the spacing of one of them.
inline constexpr T LooseEngine = u"Rame libre :";
inline constexpr T LoosePromptLabel = u"Rame libre : ";

// Engines and wagons
inline constexpr T EngineFolderLabel = u"Nom du dossier de la locomotive : ";
inline constexpr T EngineFileLabel = u"Nom du fichier de la locomotive : ";
// The four messages on missing engine and wagon folders and files are closed sentences that name
// nothing, so the lines around them have to say which folder or file is meant.
inline constexpr T EngineFolderMissing = u"ERREUR : Le dossier de la locomotive n'existe pas.";
inline constexpr T EngineFileMissing = u"ERREUR : Le fichier de la locomotive n'existe pas.";
inline constexpr T WagonFolderLabel = u"Nom du dossier du wagon : ";
inline constexpr T WagonFileLabel = u"Nom du fichier du wagon : ";
// The wagon labels for the prompt have two spaces more than WagonFolderLabel and WagonFileLabel.
// This moves the colon from character 25 to 27, where ServicePromptLabel and
// ConsistNamePromptLabel have theirs.
inline constexpr T WagonFolderPromptLabel = u"Nom du dossier du wagon   : ";
inline constexpr T WagonFilePromptLabel = u"Nom du fichier du wagon   : ";
inline constexpr T WagonFolderMissing = u"ERREUR : Le dossier du wagon n'existe pas.";
inline constexpr T WagonFileMissing = u"ERREUR : Le fichier du wagon n'existe pas.";

// Path
inline constexpr T PathFileLabel = u"Nom du fichier du chemin : ";
// Stops at the colon, while the file and station labels of this part end in a space.
inline constexpr T PathNameLabel = u"Nom du chemin :";
inline constexpr T FirstStationLabel = u"Premiere gare : ";
inline constexpr T LastStationLabel = u"Derniere gare : ";
inline constexpr T PathMissing = u"ERREUR : Le fichier du chemin n'existe pas : ";

// Service and consist
inline constexpr T ServiceFileLabel = u"Nom du fichier du service : ";
// Padded to the colon of ServiceFileLabel at character 27, but without the space after it that the
// other labels of this part have.
inline constexpr T ServiceNameLabel = u"Nom complet du service    :";
inline constexpr T ConsistNameOfService = u"Nom de la rame            : ";
inline constexpr T ServiceMissing = u"ERREUR : Le fichier du service n'existe pas : ";
inline constexpr T ConsistFileLabel = u"Nom du fichier de la rame : ";
inline constexpr T ServicePromptLabel = u"Nom du fichier de service : ";
// Names no file, unlike ServiceMissing and PathMissing. TimetableConsistMissing is the same
// sentence left open for the name, so the two are not interchangeable.
inline constexpr T ConsistMissing = u"ERREUR : Le fichier de la rame n'existe pas.";
// The unpadded form, with its colon at character 24; ConsistNamePromptLabel adds three spaces to
// reach the prompt's column at 27.
inline constexpr T ConsistNameLabel = u"Nom complet de la rame : ";
inline constexpr T ConsistNamePromptLabel = u"Nom complet de la rame    : ";

// The activities renamed to .old, after the timetables, each checked as an
// activity; those playable again given back their name when asked.
inline constexpr T OldActivitiesHeading = u"Controle des activités renommées en .old du répertoire :";
inline constexpr T OldPlayableAgain = u"Cette activité est de nouveau jouable.";
inline constexpr T OldStillUnplayable = u"Cette activité n'est toujours pas jouable.";
// The third outcome beside OldPlayableAgain and OldStillUnplayable: a check that could not be
// completed supports neither of those two statements.
inline constexpr T OldNotVerified = u"Cette activité n'a pas pu être entièrement vérifiée.";
inline constexpr T OldRestored = u"Le fichier de l'activité a été renommé en : ";
// The two counts of this part stand outside the common column: their colons fall at characters 36
// and 38, past the 34 of the other count labels, because the words alone are already longer than
// that.
inline constexpr T CountOldActivities = u"Nombre d'Activités .old controlées : ";
inline constexpr T CountRestored = u"Nombre d'Activités renommées en .act : ";

// Open Rails timetables, after the activities; the labels of each part
// aligned on their colons.
inline constexpr T TimetablesHeading = u"Controle des horaires Open Rails du répertoire :";
inline constexpr T TimetableFileLabel = u"Nom du fichier de l'horaire : ";
// The column of the timetable labels is set by "Nom du fichier de l'horaire", which has 27
// characters: with one space, its colon stands at 29. Shorter labels are filled up to it, so "Nom
// du train", with 12 characters, takes 16 spaces.
inline constexpr T TimetableDescriptionLabel = u"Description de l'horaire    : ";
inline constexpr T BadSeparator =
    u"ERREUR : Open Rails ne peut pas lire ce fichier : son premier caractère n'est ni ; ni , ni une tabulation.";
inline constexpr T MissingRow = u"ERREUR : Open Rails ne peut pas lancer cet horaire, il n'a pas de ligne : ";
inline constexpr T TrainLabel = u"Nom du train                : ";
inline constexpr T StaticTrainLabel = u"Nom du train statique       : ";
inline constexpr T TrainPathLabel = u"Chemin du train             : ";
inline constexpr T TrainConsistsLabel = u"Rame(s) du train            : ";
inline constexpr T TrainCommandLabel = u"Commande du train           : ";
inline constexpr T NoTrainPath = u"ERREUR : Le train n'a pas de chemin.";
inline constexpr T NoTrainConsist = u"ERREUR : Le train n'a pas de rame.";
inline constexpr T TimetableConsistMissing = u"ERREUR : Le fichier de la rame n'existe pas : ";
inline constexpr T ConsistsDropped = u"ERREUR : Open Rails ignore la fin de la rame à partir de : ";
inline constexpr T UnknownTrain = u"ERREUR : Le train nommé n'existe pas : ";
inline constexpr T UnknownPool = u"ERREUR : Le bassin nommé n'existe pas : ";
inline constexpr T PoolPathMissing = u"ERREUR : Un chemin du bassin n'existe pas : ";
inline constexpr T PoolFileLabel = u"Nom du fichier des bassins  : ";
inline constexpr T PoolLabel = u"Nom du bassin               : ";
inline constexpr T StoragePathLabel = u"Chemin de garage            : ";
inline constexpr T AccessPathLabel = u"Chemin d'accès              : ";
inline constexpr T GroupFileLabel = u"Nom du fichier du groupe    : ";
inline constexpr T GroupDescriptionLabel = u"Description du groupe       : ";
inline constexpr T GroupTimetableLabel = u"Horaire du groupe           : ";
inline constexpr T GroupTimetableMissing = u"ERREUR : Le fichier de l'horaire n'existe pas : ";
inline constexpr T TimetablesFolderUnlisted = u"ERREUR : Le dossier des horaires ne peut pas être lu : ";
// UTF-16 is recognised by its byte order mark; without one, the bytes are taken for UTF-8 and the
// text is lost, hence an error. NotUtf8 is marked "ATTENTION" instead, because there the file is
// still read, with other characters in its names.
inline constexpr T ReadAsUtf8 =
    u"ERREUR : Open Rails lit ce fichier en UTF-8 : sans marque d'ordre des octets, il ne lit pas l'UTF-16.";
inline constexpr T NotUtf8 =
    u"ATTENTION : Ce fichier n'est pas en UTF-8 : Open Rails lit d'autres caractères dans ses noms.";
// Left open for a reason, which therefore starts in lower case and has no full stop. A new reason
// has to read on from the colon in the same way.
inline constexpr T CannotRun = u"ERREUR : Open Rails ne peut pas lancer cet horaire : ";
inline constexpr T GroupCannotRun = u"ERREUR : Open Rails ne peut pas lancer ce groupe : ";
inline constexpr T StartUnreadable = u"ERREUR : Open Rails ne prend pas ce train, son heure de départ ne se lit pas : ";
// A warning and not an error, since it speaks of the menu and not of the timetable's loading. The
// Menu texts further down are worded to finish this sentence.
inline constexpr T MenuCannotStart = u"ATTENTION : Le menu d'Open Rails ne peut pas lancer ce train : ";
inline constexpr T PoolNotTaken = u"ERREUR : Open Rails ne prend pas ce bassin : ";
inline constexpr T PoolFileFault = u"ERREUR : Open Rails ne peut lancer aucun horaire de ce dossier : ";
// Why Open Rails cannot run a timetable, a group or any timetable of the
// folder: the end of the lines above.
inline constexpr T ShortRowLine = u"la ligne ";
// Second of three pieces that make one clause with the values set between them: "la ligne 4
// s'arrête avant la colonne 3, que lit le train A". The spaces at the joins belong to the pieces.
inline constexpr T ShortRowEnds = u" s'arrête avant la colonne ";
inline constexpr T ShortRowTrain = u", que lit le train ";
inline constexpr T FaultMissingValue = u"commande sans valeur : ";
inline constexpr T FaultNoQualifier = u"commande sans qualificatif : ";
inline constexpr T FaultBeforeForms = u"commande avant toute $forms, $triggers, $static, $stable ou $pool : ";
// Ends after "sans" with no colon, so what is lacking has to follow, whereas the neighbouring
// faults quote the command or cell after a colon.
inline constexpr T FaultStableWithoutPath = u"$stable sans ";
inline constexpr T FaultOnlyDollars = u"cellule faite de $ seuls : ";
inline constexpr T FaultIllegalCharacter = u"caractère interdit dans un nom de fichier : ";
inline constexpr T FaultStaticForms = u"train statique sans « : » dans son nom, qui forme un train nommé sans « : » : ";
// Opens a parenthesis that neither this text nor FaultRow closes: " (train A, ligne 7" still needs
// its ")" from the code that joins them.
inline constexpr T FaultTrain = u" (train ";
inline constexpr T FaultRow = u", ligne ";
// "il" stands for the timetable of CannotRun; GroupNoTrainToDrive is worded for the group of
// GroupCannotRun, so each reason fits its own opening.
inline constexpr T NoTrainToDrive = u"il n'a aucun train à conduire";
inline constexpr T GroupNoTrainToDrive = u"aucun de ses horaires n'a de train à conduire";
inline constexpr T GroupFileUnread = u"Open Rails ne peut pas lire l'horaire ";
inline constexpr T GroupFileNotRun = u"Open Rails ne peut pas lancer l'horaire ";
inline constexpr T PoolFileUnread = u"Open Rails ne peut pas lire le fichier des bassins ";
// Begins a clause that PoolFileFaultAt and one of the PoolFault texts continue: "le fichier des
// bassins X, ligne 8 : #name sans valeur". Those endings bring their own " : ", so none is to be
// added.
inline constexpr T PoolFileFaultIn = u"le fichier des bassins ";
inline constexpr T PoolFileFaultAt = u", ligne ";
inline constexpr T PoolFaultName = u" : #name sans valeur";
inline constexpr T PoolFaultStorage = u" : #storage sans valeur";
inline constexpr T PoolFaultStorageLast = u" : #storage sur la dernière ligne";
inline constexpr T PoolFaultValue = u" : ligne sans valeur";
inline constexpr T TurntableNamedLikePool = u"une plaque tournante porte le nom d'un bassin : ";
inline constexpr T PoolNoName = u"#storage sans #name avant lui";
inline constexpr T PoolNoAccess = u"#storage sans ligne #access";
inline constexpr T MenuUnreadable = u"le menu ne peut pas lire l'horaire, ligne ";
inline constexpr T MenuNoDescription = u"l'horaire n'a pas de description #comment : le menu donne le chemin complet du fichier";
inline constexpr T MenuOtherDescription = u"le menu ne lit pas la description que lit le chargement";
inline constexpr T MenuColonInDescription = u"sa description contient « : »";
inline constexpr T MenuColonInName = u"son nom contient « : »";
inline constexpr T MenuQuote = u"son nom ou sa description contient un guillemet";
// The doubled backslash is the C++ escape; the text shown has a single one.
inline constexpr T MenuBackslash = u"son nom finit par \\";
inline constexpr T MenuSpaces = u"le menu garde les espaces autour de son nom";
// Padded to character 34 like the six counts of the activities, as are CountTrains and the three
// counts of the cars, so that the summaries line up with one another.
inline constexpr T CountTimetables = u"Nombre d'Horaires controlés      : ";
inline constexpr T CountTrains = u"Nombre de Trains controlés       : ";

// The cars' part, after the timetables (norwelt-check): each car as Open
// Rails loads it, what it misses and what Open Rails does about it.
inline constexpr T StockHeading = u"Controle des voitures comme Open Rails les charge, depuis le dossier :";
inline constexpr T CarLabel = u"Voiture : ";
// Takes one of the Drop texts as its ending, which is why those start in lower case and have no
// full stop.
inline constexpr T CarDropped = u"ERREUR : Open Rails retire cette voiture du train : ";
inline constexpr T DropCarFileMissing = u"son fichier n'existe pas";
inline constexpr T DropIncludeMissing = u"un fichier qu'elle inclut n'existe pas";
inline constexpr T DropMalformed = u"sa lecture s'arrête sur une erreur";
inline constexpr T DropIncludesTooDeep = u"ses fichiers s'incluent l'un l'autre";
// Matches a car whose engine block leaves CarClassRead::EngineType empty. ReadCarClass clears the
// type at each engine block, so a later block without a Type undoes an earlier one's.
inline constexpr T DropEngineTypeMissing = u"son bloc Engine n'a pas de Type";
// The types that IsKnownEngineType accepts are electric, steam, diesel and control, in upper or
// lower case.
inline constexpr T DropEngineTypeUnknown = u"le Type de son bloc Engine est inconnu";
inline constexpr T DropCabViewBroken = u"sa cabine ne se lit pas";
inline constexpr T OverrideRead = u"Fichier d'Open Rails lu à sa place : ";
inline constexpr T IncludeMissing = u"ERREUR : Le fichier inclus n'existe pas : ";
inline constexpr T ShapeMissing = u"ERREUR : La forme de la voiture n'existe pas : ";
inline constexpr T NoShapeNamed = u"ERREUR : La voiture ne nomme aucune forme.";
inline constexpr T FreightShapeMissing = u"ERREUR : La forme du chargement n'existe pas : ";
inline constexpr T InsideShapeMissing = u"ERREUR : La forme de la vue intérieure n'existe pas : ";
inline constexpr T CouplerShapeMissing = u"ERREUR : La forme de l'attelage n'existe pas : ";
inline constexpr T TextureMissing = u"ERREUR : La texture n'existe pas : ";
inline constexpr T SoundFileMissing = u"ERREUR : Le fichier des sons n'existe pas : ";
inline constexpr T WaveMissing = u"ERREUR : Le son n'existe pas : ";
inline constexpr T CabMissing = u"ERREUR : La cabine n'existe pas : ";
inline constexpr T NoCabNamed = u"ERREUR : La locomotive ne nomme aucune cabine.";
inline constexpr T CabTextureMissing = u"ERREUR : La texture de la cabine n'existe pas : ";
inline constexpr T DescriptorMissing = u"ERREUR : Le descripteur de la forme n'existe pas : ";
inline constexpr T CannotLoad = u"ERREUR : Open Rails ne peut pas charger ce fichier : ";
// The Then texts state what Open Rails does about a fault. They are whole sentences with their own
// "Open Rails : " opening, so they stand by themselves and are not endings for the ERREUR texts.
inline constexpr T ThenCarDropped = u"Open Rails : la voiture est retirée du train.";
inline constexpr T ThenInvisible = u"Open Rails : la voiture est invisible.";
inline constexpr T ThenPartNotDrawn = u"Open Rails : une partie de la voiture n'est pas dessinée.";
inline constexpr T ThenGreyTexture = u"Open Rails : la texture est grise.";
inline constexpr T ThenSilent = u"Open Rails : ce son est muet.";
inline constexpr T ThenNoCab = u"Open Rails : la locomotive est sans cabine.";
inline constexpr T ThenNoStart = u"Open Rails : le train ne démarre pas.";
inline constexpr T CountCars = u"Nombre de Voitures controlées    : ";
inline constexpr T CountCarsDropped = u"Nombre de Voitures retirées      : ";
inline constexpr T CountFilesMissing = u"Nombre de Fichiers manquants     : ";

}  // namespace norwelt::texts
