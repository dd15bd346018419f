-- Tables of the hour registration program on a MariaDB 10.11 or MySQL 8 server: the same tables, columns and
-- indexes as schema.sql. Keys are assigned by the server and always increase; InnoDB keeps its counters over a
-- restart, so a deleted key is never handed out again.
--
-- Texts compare and sort by code point, case- and accent-sensitive, and trailing blanks count, as in SQLite:
-- utf8mb4 with the binary NO PAD collation (the database tool uses utf8mb4_0900_bin on MySQL 8). Texts that
-- users type have no length limit of their own, as in SQLite; only the days and times the program writes in
-- fixed forms are short, so that they can be indexed.

create table gebruikers (
    Gebr_seqnr      int not null auto_increment primary key,
    Gebr_naam       mediumtext default (''),
    Gebr_wachtwoord mediumtext default (''),
    Gebr_appbeh     smallint default 0,
    Gebr_hoofdgebr  smallint default 0
) engine = InnoDB default charset = utf8mb4 collate = utf8mb4_nopad_bin;

create table klanten (
    Klnt_seqnr    int not null auto_increment primary key,
    Klnt_naam_org mediumtext default ('')
) engine = InnoDB default charset = utf8mb4 collate = utf8mb4_nopad_bin;

create table projecten (
    Proj_seqnr  int not null auto_increment primary key,
    Proj_naam   mediumtext default (''),
    Proj_actief smallint default 1
) engine = InnoDB default charset = utf8mb4 collate = utf8mb4_nopad_bin;

create table activiteiten (
    Act_seqnr        int not null auto_increment primary key,
    Act_omschrijving mediumtext default (''),
    Act_code         mediumtext default (''),
    Act_tarief_ink   double default 0,
    Act_meetellen    smallint default 1,
    Act_tarief_verk  double default 0
) engine = InnoDB default charset = utf8mb4 collate = utf8mb4_nopad_bin;

create table urenregistratie (
    Uren_seqnr         int not null auto_increment primary key,
    Uren_fk_gebruiker  int default 0,
    Uren_datum         varchar(10) default '',
    Uren_tijd_van      varchar(5) default '',
    Uren_tijd_tot      varchar(5) default '',
    Uren_fk_klant      int default 0,
    Uren_fk_project    int default 0,
    Uren_fk_activiteit int default 0,
    Uren_opmerkingen   mediumtext default (''),
    Uren_datum_mysql   varchar(8) default ''
) engine = InnoDB default charset = utf8mb4 collate = utf8mb4_nopad_bin;

-- The week list and the reports filter entries by user and period; the week overview by day and user.
create index urenregistratie_gebruiker_datum on urenregistratie (Uren_fk_gebruiker, Uren_datum_mysql);
create index urenregistratie_datum_gebruiker on urenregistratie (Uren_datum, Uren_fk_gebruiker);
create index urenregistratie_datum_mysql on urenregistratie (Uren_datum_mysql);

-- The running timer of each user: at most one, never an entry of urenregistratie until it is stopped.
create table lopende_timers (
    Timer_fk_gebruiker  int not null primary key,
    Timer_datum         varchar(10) default '',
    Timer_tijd_van      varchar(5) default '',
    Timer_fk_klant      int default 0,
    Timer_fk_project    int default 0,
    Timer_fk_activiteit int default 0,
    Timer_opmerkingen   mediumtext default ('')
) engine = InnoDB default charset = utf8mb4 collate = utf8mb4_nopad_bin;

-- The link tables hold each pair once: two managers linking the same pair at the same time store one row.
create table gebruikers_klanten (
    GebrKlnt_fk_gebruiker int,
    GebrKlnt_fk_klant     int
) engine = InnoDB default charset = utf8mb4 collate = utf8mb4_nopad_bin;
create unique index gebruikers_klanten_gebruiker on gebruikers_klanten (GebrKlnt_fk_gebruiker, GebrKlnt_fk_klant);
create index gebruikers_klanten_klant on gebruikers_klanten (GebrKlnt_fk_klant);

create table klanten_projecten (
    KlntProj_fk_klant   int,
    KlntProj_fk_project int
) engine = InnoDB default charset = utf8mb4 collate = utf8mb4_nopad_bin;
create unique index klanten_projecten_klant on klanten_projecten (KlntProj_fk_klant, KlntProj_fk_project);
create index klanten_projecten_project on klanten_projecten (KlntProj_fk_project);

create table projecten_activiteiten (
    ProjAct_fk_project    int,
    ProjAct_fk_activiteit int
) engine = InnoDB default charset = utf8mb4 collate = utf8mb4_nopad_bin;
create unique index projecten_activiteiten_project on projecten_activiteiten (ProjAct_fk_project, ProjAct_fk_activiteit);
create index projecten_activiteiten_activiteit on projecten_activiteiten (ProjAct_fk_activiteit);

-- The statement log: one row for every statement the program opens, emptied at every start.
create table Query_log (
    QryLog_datum mediumtext,
    QryLog_tijd  mediumtext,
    QryLog_sql   mediumtext
) engine = InnoDB default charset = utf8mb4 collate = utf8mb4_nopad_bin;

-- The translation table app_lang (SeqNr, Lang1 ... LangN) is made by the database tool from the translation
-- file, with one language column per column of that file.
