-- Tables only the main database ("ygz.db3") holds. chatMsg marks a main
-- database as current: one without it is upgraded at start-up.

CREATE TABLE AddressBook (
  AddressBookID INTEGER,
  FriendID INTEGER,
  FriendName CHAR(50),
  Company CHAR(100),
  Mobile CHAR(50),
  Phone CHAR(50),
  Fax CHAR(50),
  Email CHAR(50),
  URL CHAR(100),
  NowLocation CHAR(100),
  DetailAddress CHAR(200),
  GroupID INTEGER,
  Other CHAR(500),
  UserID INTEGER,
  CType CHAR(50)
);
-- One contact read by its id when a row is selected.
CREATE INDEX AddressBook_ID ON AddressBook(AddressBookID, UserID);

CREATE TABLE chatMsg (
  id INT NOT NULL,
  [from] INT,
  [to] INT,
  [time] DOUBLE,
  [text] TEXT,
  isNew BOOL DEFAULT 1,
  fromName TEXT(100),
  toName TEXT(100),
  [type] INT DEFAULT 0
);
