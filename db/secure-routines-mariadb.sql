-- The routines of secure team mode on a MariaDB 10.11 server (see secure-mariadb.sql): who the person on a
-- connection is and which rights their user row gives, the checks the triggers make, and the procedures that make
-- and change the team's accounts. They change no data; the database tool makes them first, so that it can ask the
-- server whether every user's name can become an account before it changes anything.
--
-- The database tool runs this script with {role_text} filled in: the team role as a text. Statements end with
-- the delimiter set by the "delimiter" lines.

delimiter //
-- The login name of the person on this connection: USER() is NAME@HOST, and a host name holds no '@'.
create or replace function vek_persoon() returns mediumtext charset utf8mb4 collate utf8mb4_nopad_bin
    not deterministic reads sql data sql security definer
    return substring(user(), 1, char_length(user()) - char_length(substring_index(user(), '@', -1)) - 1)//

-- Whether the person is a main user (application managers have every right of a main user).
create or replace function vek_hoofdgebruiker() returns int
    not deterministic reads sql data sql security definer
    return coalesce((select max(Gebr_hoofdgebr <> 0 or Gebr_appbeh <> 0) from gebruikers
                     where Gebr_naam = vek_persoon()), 0)//

create or replace function vek_applicatiebeheerder() returns int
    not deterministic reads sql data sql security definer
    return coalesce((select max(Gebr_appbeh <> 0) from gebruikers where Gebr_naam = vek_persoon()), 0)//

create or replace procedure vek_alleen_hoofdgebruiker()
    not deterministic reads sql data sql security definer
begin
    if vek_hoofdgebruiker() = 0 then
        signal sqlstate '42000' set message_text =
            'Alleen een hoofdgebruiker of applicatiebeheerder mag stamgegevens en koppelingen wijzigen.';
    end if;
end//

create or replace procedure vek_alleen_applicatiebeheerder()
    not deterministic reads sql data sql security definer
begin
    if vek_applicatiebeheerder() = 0 then
        signal sqlstate '42000' set message_text = 'Alleen een applicatiebeheerder mag gebruikers wijzigen.';
    end if;
end//

-- The server account of a person: 'NAME'@'%' with the team role. The procedures only touch accounts that hold the
-- team role, so an application manager can neither take over nor remove any other account of the server.
create or replace function vek_is_teamaccount(naam mediumtext) returns int
    not deterministic reads sql data sql security definer
    return exists (select 1 from mysql.roles_mapping
                   where User = naam and Host = '%' and Role = {role_text} and Admin_option = 'N')//

-- Whether NAME can be an account that logs in as exactly that name: the server reads a login name between single
-- quotes as the name inside them, keeps account names without their trailing blanks, only up to the length of its
-- column of names, and in a character set without the characters beyond the first 65,536 of Unicode (emoji,
-- say), which it turns into "?".
create or replace function vek_kan_inloggen(naam mediumtext) returns int
    not deterministic reads sql data sql security definer
    return naam is not null and naam <> '' and right(naam, 1) <> ' '
           and not (char_length(naam) >= 2 and naam like '''%''')
           and hex(naam) not rlike '^(..)*F[0-4]'  -- no byte that begins a character of four bytes
           and char_length(naam) <= (select character_maximum_length from information_schema.columns
                                     where table_schema = 'mysql' and table_name = 'global_priv'
                                       and column_name = 'User')//

create or replace function vek_account(naam mediumtext) returns mediumtext
    deterministic no sql sql security definer
    return concat(quote(naam), '@''%''')//

create or replace procedure vek_uitvoeren(opdracht mediumtext)
    not deterministic modifies sql data sql security definer
begin
    set @vek_opdracht = opdracht;
    prepare vek_stap from @vek_opdracht;
    execute vek_stap;
    deallocate prepare vek_stap;
    set @vek_opdracht = null;
end//

-- A new team account NAME, with a password the person must change at their first login when `eenmalig` is not 0.
-- Only for the database tool, which makes the accounts of a database it converts; not granted to the team.
create or replace procedure vek_teamaccount_maken(naam mediumtext, wachtwoord mediumtext, eenmalig int)
    not deterministic modifies sql data sql security definer
begin
    call vek_uitvoeren(concat('create user ', vek_account(naam), ' identified by ', quote(wachtwoord),
                              if(eenmalig <> 0, ' password expire', '')));
    call vek_uitvoeren(concat('grant ', {role_text}, ' to ', vek_account(naam)));
    call vek_uitvoeren(concat('set default role ', {role_text}, ' for ', vek_account(naam)));
end//

-- Checks of the procedures below: NAME is an account of this team; NAME can become a new account.
create or replace procedure vek_teamaccount_vereist(naam mediumtext)
    not deterministic reads sql data sql security definer
begin
    if vek_is_teamaccount(naam) = 0 then
        signal sqlstate '42000' set message_text = 'Er is geen account van dit team met deze naam.';
    end if;
end//

create or replace procedure vek_nieuwe_accountnaam_vereist(naam mediumtext)
    not deterministic reads sql data sql security definer
begin
    if not vek_kan_inloggen(naam) then
        signal sqlstate '42000' set message_text = 'Met deze naam kan niemand zich bij de server aanmelden.';
    end if;
    if exists (select 1 from mysql.user where User = naam and Host = '%') then
        signal sqlstate '42000' set message_text = 'Op de server bestaat al een account met deze naam.';
    end if;
end//

-- The same for an application manager, for the user row NAME that has no account yet.
create or replace procedure vek_account_maken(naam mediumtext, wachtwoord mediumtext, eenmalig int)
    not deterministic modifies sql data sql security definer
begin
    call vek_alleen_applicatiebeheerder();
    if not exists (select 1 from gebruikers where Gebr_naam = naam) then
        signal sqlstate '42000' set message_text = 'Er is geen gebruiker met deze naam.';
    end if;
    call vek_nieuwe_accountnaam_vereist(naam);
    call vek_teamaccount_maken(naam, wachtwoord, eenmalig);
end//

create or replace procedure vek_account_wachtwoord(naam mediumtext, wachtwoord mediumtext, eenmalig int)
    not deterministic modifies sql data sql security definer
begin
    call vek_alleen_applicatiebeheerder();
    call vek_teamaccount_vereist(naam);
    call vek_uitvoeren(concat('alter user ', vek_account(naam), ' identified by ', quote(wachtwoord),
                              if(eenmalig <> 0, ' password expire', '')));
end//

create or replace procedure vek_account_hernoemen(oud mediumtext, nieuw mediumtext)
    not deterministic modifies sql data sql security definer
begin
    call vek_alleen_applicatiebeheerder();
    call vek_teamaccount_vereist(oud);
    call vek_nieuwe_accountnaam_vereist(nieuw);
    call vek_uitvoeren(concat('rename user ', vek_account(oud), ' to ', vek_account(nieuw)));
end//

create or replace procedure vek_account_verwijderen(naam mediumtext)
    not deterministic modifies sql data sql security definer
begin
    call vek_alleen_applicatiebeheerder();
    call vek_teamaccount_vereist(naam);
    call vek_uitvoeren(concat('drop user ', vek_account(naam)));
end//

delimiter ;
