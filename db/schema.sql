-- Tables of the hour registration program. Keys are assigned by the database and always increase, so a
-- deleted key is never handed out again.

create table gebruikers (
    Gebr_seqnr      integer primary key autoincrement,
    Gebr_naam       varchar(20) default '',
    Gebr_wachtwoord varchar(40) default '',
    Gebr_appbeh     smallint default 0,
    Gebr_hoofdgebr  smallint default 0
);

create table klanten (
    Klnt_seqnr    integer primary key autoincrement,
    Klnt_naam_org varchar(45) default ''
);

create table projecten (
    Proj_seqnr  integer primary key autoincrement,
    Proj_naam   varchar(45) default '',
    Proj_actief smallint default 1
);

create table activiteiten (
    Act_seqnr        integer primary key autoincrement,
    Act_omschrijving varchar(45) default '',
    Act_code         varchar(3) default '',
    Act_tarief_ink   double default 0,
    Act_meetellen    smallint default 1,
    Act_tarief_verk  double default 0
);

create table urenregistratie (
    Uren_seqnr         integer primary key autoincrement,
    Uren_fk_gebruiker  integer default 0,
    Uren_datum         varchar(10) default '',
    Uren_tijd_van      varchar(5) default '',
    Uren_tijd_tot      varchar(5) default '',
    Uren_fk_klant      integer default 0,
    Uren_fk_project    integer default 0,
    Uren_fk_activiteit integer default 0,
    Uren_opmerkingen   text default '',
    Uren_datum_mysql   varchar(8) default ''
);

-- The week list and the reports filter entries by user and period; the week overview by day and user.
create index urenregistratie_gebruiker_datum on urenregistratie (Uren_fk_gebruiker, Uren_datum_mysql);
create index urenregistratie_datum_gebruiker on urenregistratie (Uren_datum, Uren_fk_gebruiker);
create index urenregistratie_datum_mysql on urenregistratie (Uren_datum_mysql);

-- The running timer of each user: at most one, never an entry of urenregistratie until it is stopped. It lives
-- here, not in the program, so it survives closing the program, a crash and moving to another computer.
create table lopende_timers (
    Timer_fk_gebruiker  integer primary key,
    Timer_datum         varchar(10) default '',
    Timer_tijd_van      varchar(5) default '',
    Timer_fk_klant      integer default 0,
    Timer_fk_project    integer default 0,
    Timer_fk_activiteit integer default 0,
    Timer_opmerkingen   text default ''
);

-- The link tables hold each pair once: two managers linking the same pair at the same time store one row.
create table gebruikers_klanten (
    GebrKlnt_fk_gebruiker integer,
    GebrKlnt_fk_klant     integer
);
create unique index gebruikers_klanten_gebruiker on gebruikers_klanten (GebrKlnt_fk_gebruiker, GebrKlnt_fk_klant);
create index gebruikers_klanten_klant on gebruikers_klanten (GebrKlnt_fk_klant);

create table klanten_projecten (
    KlntProj_fk_klant   integer,
    KlntProj_fk_project integer
);
create unique index klanten_projecten_klant on klanten_projecten (KlntProj_fk_klant, KlntProj_fk_project);
create index klanten_projecten_project on klanten_projecten (KlntProj_fk_project);

create table projecten_activiteiten (
    ProjAct_fk_project    integer,
    ProjAct_fk_activiteit integer
);
create unique index projecten_activiteiten_project on projecten_activiteiten (ProjAct_fk_project, ProjAct_fk_activiteit);
create index projecten_activiteiten_activiteit on projecten_activiteiten (ProjAct_fk_activiteit);

-- The statement log: one row for every statement the program opens, emptied at every start.
create table Query_log (
    QryLog_datum text,
    QryLog_tijd  text,
    QryLog_sql   text
);

-- The translation table app_lang (SeqNr, Lang1 ... LangN) is made by the database tool from the translation
-- file, with one language column per column of that file.
