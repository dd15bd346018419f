-- Secure team mode on a MariaDB 10.11 server: every person logs in with a server account of their own, named as
-- their user row (Gebr_naam), and the server itself keeps the program's rights:
--
--   everyone         reads users (their passwords are never stored here), master data, links, translations;
--                    reads, adds, changes and deletes their own hours; adds rows to the statement log
--   main users       also everybody's hours, master data and links
--   application      also the users and their server accounts (through the procedures of the routines)
--   managers
--
-- The hours live in urenregistratie_alle; urenregistratie is a view of the rows the person may see, through which
-- the program reads and writes as before. The running timers likewise live in lopende_timers_alle behind the view
-- lopende_timers of the person's own row. Their check options refuse a row the person could not see afterwards, so
-- nobody stores or moves hours into another's name. Triggers refuse writes to master data, links and users by
-- those without the right. The functions, the view, the triggers and the procedures run with the rights of the
-- account that made them (the server administrator who ran the database tool); a person's account is granted
-- nothing but the team role.
--
-- The routines they use are in secure-routines-mariadb.sql. The database tool runs this script with {role}
-- filled in: the team role as an identifier. Statements end with the delimiter set by the "delimiter" lines.

delimiter //
-- The subqueries run once per statement, not once per row, and the view stays one the program can write through.
create or replace sql security definer view urenregistratie as
    select Uren_seqnr, Uren_fk_gebruiker, Uren_datum, Uren_tijd_van, Uren_tijd_tot, Uren_fk_klant,
           Uren_fk_project, Uren_fk_activiteit, Uren_opmerkingen, Uren_datum_mysql
    from urenregistratie_alle
    where Uren_fk_gebruiker = (select min(Gebr_seqnr) from gebruikers where Gebr_naam = vek_persoon())
       or (select vek_hoofdgebruiker()) <> 0
    with cascaded check option//

-- A running timer is its person's alone: not even a main user sees, starts or stops another's.
create or replace sql security definer view lopende_timers as
    select Timer_fk_gebruiker, Timer_datum, Timer_tijd_van, Timer_fk_klant, Timer_fk_project, Timer_fk_activiteit,
           Timer_opmerkingen
    from lopende_timers_alle
    where Timer_fk_gebruiker = (select min(Gebr_seqnr) from gebruikers where Gebr_naam = vek_persoon())
    with cascaded check option//

create or replace trigger klanten_ins before insert on klanten for each row call vek_alleen_hoofdgebruiker()//
create or replace trigger klanten_upd before update on klanten for each row call vek_alleen_hoofdgebruiker()//
create or replace trigger klanten_del before delete on klanten for each row call vek_alleen_hoofdgebruiker()//
create or replace trigger projecten_ins before insert on projecten for each row call vek_alleen_hoofdgebruiker()//
create or replace trigger projecten_upd before update on projecten for each row call vek_alleen_hoofdgebruiker()//
create or replace trigger projecten_del before delete on projecten for each row call vek_alleen_hoofdgebruiker()//
create or replace trigger activiteiten_ins before insert on activiteiten
    for each row call vek_alleen_hoofdgebruiker()//
create or replace trigger activiteiten_upd before update on activiteiten
    for each row call vek_alleen_hoofdgebruiker()//
create or replace trigger activiteiten_del before delete on activiteiten
    for each row call vek_alleen_hoofdgebruiker()//
create or replace trigger gebruikers_klanten_ins before insert on gebruikers_klanten
    for each row call vek_alleen_hoofdgebruiker()//
create or replace trigger gebruikers_klanten_upd before update on gebruikers_klanten
    for each row call vek_alleen_hoofdgebruiker()//
create or replace trigger gebruikers_klanten_del before delete on gebruikers_klanten
    for each row call vek_alleen_hoofdgebruiker()//
create or replace trigger klanten_projecten_ins before insert on klanten_projecten
    for each row call vek_alleen_hoofdgebruiker()//
create or replace trigger klanten_projecten_upd before update on klanten_projecten
    for each row call vek_alleen_hoofdgebruiker()//
create or replace trigger klanten_projecten_del before delete on klanten_projecten
    for each row call vek_alleen_hoofdgebruiker()//
create or replace trigger projecten_activiteiten_ins before insert on projecten_activiteiten
    for each row call vek_alleen_hoofdgebruiker()//
create or replace trigger projecten_activiteiten_upd before update on projecten_activiteiten
    for each row call vek_alleen_hoofdgebruiker()//
create or replace trigger projecten_activiteiten_del before delete on projecten_activiteiten
    for each row call vek_alleen_hoofdgebruiker()//

-- Users: only application managers write them, and no password is ever stored in the table: the server keeps
-- each person's password with their account, as a hash it cannot give back.
create or replace trigger gebruikers_ins before insert on gebruikers for each row
begin
    call vek_alleen_applicatiebeheerder();
    set new.Gebr_wachtwoord = '';
end//
create or replace trigger gebruikers_upd before update on gebruikers for each row
begin
    call vek_alleen_applicatiebeheerder();
    set new.Gebr_wachtwoord = '';
end//
create or replace trigger gebruikers_del before delete on gebruikers for each row
    call vek_alleen_applicatiebeheerder()//

delimiter ;

create role if not exists {role};
grant select, insert, update, delete on gebruikers to {role};
grant select, insert, update, delete on klanten to {role};
grant select, insert, update, delete on projecten to {role};
grant select, insert, update, delete on activiteiten to {role};
grant select, insert, update, delete on gebruikers_klanten to {role};
grant select, insert, update, delete on klanten_projecten to {role};
grant select, insert, update, delete on projecten_activiteiten to {role};
grant select, insert, update, delete on urenregistratie to {role};
grant select, insert, update, delete on lopende_timers to {role};
grant select on app_lang to {role};
grant insert on Query_log to {role};
grant execute on procedure vek_account_maken to {role};
grant execute on procedure vek_account_wachtwoord to {role};
grant execute on procedure vek_account_hernoemen to {role};
grant execute on procedure vek_account_verwijderen to {role};
