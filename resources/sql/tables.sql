-- Tables that both database templates hold (all but SystemSet, which differs
-- between them, and the main file's AddressBook and chatMsg). Declared types
-- are the product's; they act only as column affinities.

CREATE TABLE Users (
  id INTEGER,
  LoginName TEXT,
  LoginPass TEXT,
  IsNotRememberPass INTEGER,
  IsNotAutoLogin INTEGER,
  isBootStart INTEGER,
  IdentityCard CHAR(50),
  CompanyName CHAR(50),
  LoginMobel CHAR(50),
  CompanyTelphone2 CHAR(50),
  CompanyTelphone3 CHAR(50),
  CompanyArea INTEGER(100),
  CompanyAddress CHAR(500),
  LinkMan CHAR(50),
  IsNotRemberUser CHAR
);

CREATE TABLE ToolsSet (
  id INTEGER,
  name TEXT(15),
  isUse INTEGER DEFAULT 0,
  sort INTEGER DEFAULT 0,
  isMainmenu INTEGER DEFAULT 0
);

CREATE TABLE CityList (
  Id INTEGER(10) NOT NULL,
  Pid INTEGER(15),
  Name TEXT(15) NOT NULL,
  [Index] INTEGER DEFAULT 0,
  IsDisplaying INTEGER DEFAULT 1
);

CREATE TABLE CityListMy (
  Name TEXT(13),
  Id INTEGER(10),
  [Index] INTEGER(2)
);

CREATE TABLE SearchHistory (
  Id INTEGER,
  startCity CHAR(500),
  endCity CHAR(500),
  KeyWords CHAR(500),
  Sort INTEGER(10),
  addtime TEXT
);

CREATE TABLE Favorites (
  ID TEXT(20) NOT NULL,
  msgType INTEGER,
  startCity CHAR(1000),
  endCity CHAR(1000),
  msgcontent CHAR(1000),
  addtime CHAR(50),
  userid BIGINT(50),
  contact CHAR(50),
  mobile CHAR(50),
  company CHAR(50),
  Phone CHAR(50)
);

CREATE TABLE Draftbox (
  id INT(10) NOT NULL,
  fabufangsi INT(10),
  fromplace CHAR(100),
  toplace CHAR(100),
  content CHAR(500),
  fbdatatime CHAR(100),
  cargotype CHAR(100),
  isRetran INT(1),
  retraninterval INT(10),
  retrantime INT(10),
  contactperson CHAR(100),
  contactcompany CHAR(100),
  tel CHAR(100),
  tel1 CHAR(100),
  tel2 CHAR(100),
  tel3 CHAR(100),
  divide CHAR(2),
  fabuno CHAR(2)
);

-- Two column names end in a blank, as in every database the product wrote;
-- the client adds carHWDW and carCYXX without the blank on first open.
CREATE TABLE t_history (
  ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  MsgType LARGEINT(50),
  releaseType LARGEINT,
  startCity CHAR(1000),
  endCity CHAR(1000),
  goodsLC CHAR(50),
  goodsHPLX CHAR(50),
  goodsHSL CHAR(50),
  goodsDW CHAR(50),
  goodsCSL CHAR(50),
  goodsCC CHAR(50),
  goodsCX CHAR(50),
  goodsCYXX CHAR(50),
  carCC CHAR(50),
  carCLLX CHAR(50),
  carCSL CHAR(50),
  carHSL CHAR(50),
  [carHWDW ] CHAR(50),
  carHWLX CHAR(50),
  [carCYXX ] CHAR(50),
  Content CHAR(1000),
  AddTime CHAR(50),
  Userid LARGEINT,
  InfoId INTEGER,
  Contact1 CHAR(50),
  Contact2 CHAR(50),
  Phone1 CHAR(50),
  Phone2 CHAR(50),
  Phone3 CHAR(50),
  Phone4 CHAR(50),
  isAutoRelease INTEGER,
  AutoReleaseTime INTEGER,
  AutoReleaseCount INTEGER,
  DealState INTEGER DEFAULT 1
);

CREATE TABLE t_address (
  ID INTEGER NOT NULL PRIMARY KEY,
  GroupID INTEGER DEFAULT -1,
  Userid INTEGER,
  Contact CHAR(50),
  company CHAR(50),
  Mobile CHAR(50),
  Duty CHAR(50),
  Phone CHAR(50),
  Fax CHAR(50),
  Email CHAR(100),
  Url CHAR(100),
  Address CHAR(200),
  Other CHAR(500),
  qq TEXT,
  birthday TEXT,
  favorite TEXT
);

CREATE TABLE t_addressGroup (
  GroupID INTEGER,
  GroupName CHAR(50)
);

CREATE TABLE pushMsg (
  msgId INTEGER,
  msgType INTEGER,
  content TEXT(1000),
  linkTo TEXT(500),
  expireType INTEGER,
  expireTime TEXT(100),
  isShow INTEGER DEFAULT 0
);

CREATE TABLE ad (
  adid INTEGER NOT NULL,
  adManagerId INTEGER,
  orderid INTEGER,
  type INTEGER,
  adTitle CHAR(50),
  path CHAR(100),
  other CHAR(100),
  url CHAR(100)
);

CREATE TABLE Distance (
  Address1 INTEGER(15),
  Address2 INTEGER(15),
  Distance INTEGER(15)
);

CREATE TABLE phrases_CLLX (Id INTEGER PRIMARY KEY, Name TEXT(100), Sort INTEGER(10));
CREATE TABLE phrases_CYXXCar (Id INTEGER PRIMARY KEY, Name TEXT(100), Sort INTEGER(10));
CREATE TABLE phrases_CYXXGoods (Id INTEGER PRIMARY KEY, Name TEXT(100), Sort INTEGER(10));
CREATE TABLE phrases_DW (Id INTEGER PRIMARY KEY, Name TEXT(100), Sort INTEGER(10));
CREATE TABLE Phrases_HPLX (Id INTEGER PRIMARY KEY, Name TEXT(100), Sort INTEGER(10));

-- The live-feed cache and the search cache.
CREATE TABLE T_ALLINFO (
  ID BIGINT NOT NULL COLLATE BINARY PRIMARY KEY,
  userID BIGINT NOT NULL,
  msgType INT NOT NULL,
  startCity CHAR(400),
  endCity CHAR(400),
  contact CHAR(400),
  phone CHAR(200),
  content CHAR(400),
  state INT NOT NULL DEFAULT 1,
  userLevel INT NOT NULL,
  addTime BIGINT NOT NULL,
  foldKey INTEGER
);
-- The feed's page order per feed filter, read without touching the rows.
CREATE INDEX T_ALLINFO_msgType ON T_ALLINFO(msgType, ID);
-- Re-posts of one listing share a fold key (written with the row): one row
-- per group, and the group's copies, found without touching the others.
CREATE INDEX T_ALLINFO_fold ON T_ALLINFO(msgType, foldKey, ID);

CREATE TABLE T_SEARCHALLINFO (
  ID BIGINT NOT NULL COLLATE BINARY PRIMARY KEY,
  userID BIGINT NOT NULL,
  msgType INT,
  startCity CHAR(400),
  endCity CHAR(400),
  contact CHAR(400),
  phone CHAR(200),
  state INT NOT NULL DEFAULT 1,
  userLevel INT NOT NULL,
  addTime BIGINT NOT NULL
);
