-- Rows both templates start with (besides SystemSet and the region directory).

INSERT INTO Users (id, LoginName, LoginPass, IsNotRememberPass, IsNotAutoLogin, isBootStart, IdentityCard,
    CompanyName, LoginMobel, CompanyTelphone2, CompanyTelphone3, CompanyArea, CompanyAddress, LinkMan,
    IsNotRemberUser)
  VALUES (NULL, '', '', 1, 0, 0, '', NULL, NULL, NULL, NULL, NULL, NULL, NULL, '1');

-- Tool and view buttons of the main window: id, name, isUse, sort, isMainmenu.
INSERT INTO ToolsSet (id, name, isUse, sort, isMainmenu) VALUES
  (1, '计算器', 0, 21, 0),
  (2, '三证查验', 0, 20, 0),
  (3, '里程', 1, 26, 1),
  (4, '短信群发', 0, 16, 0),
  (5, '地图', 1, 25, 1),
  (6, '快递', 0, 19, 0),
  (7, '货运合同', 1, 27, 1),
  (8, '发布一', 0, 22, 0),
  (9, '发布二', 1, 23, 1),
  (10, '发布三', 1, 24, 1),
  (11, '全部信息', 1, 1, 1),
  (12, '货源', 1, 2, 1),
  (13, '车源', 1, 3, 1),
  (14, '搜索信息', 1, 9, 1),
  (15, '通讯录', 0, 15, 0),
  (16, '最新资讯', 0, 13, 0),
  (17, '行情', 0, 28, 0);

INSERT INTO t_addressGroup (GroupID, GroupName) VALUES (1, '我的好友'), (2, '合作伙伴');

INSERT INTO ad (adid, adManagerId, orderid, type, adTitle, path, other, url) VALUES
  (0, 0, 0, 0, '', '', '', ''),
  (0, 0, 0, 0, '', '', '', '');

-- Vehicle types.
INSERT INTO phrases_CLLX (Id, Name, Sort) VALUES
  (1, '挂车', 0), (2, '半挂车', 0), (3, '单桥车', 0), (4, '双桥车', 0), (5, '高栏车', 0),
  (6, '五轮车', 0), (7, '后八轮车', 0), (8, '前四后八车', 0), (9, '二拖三车', 0), (10, '二拖四车', 0),
  (11, '平板车', 0), (12, '保温车', 0), (13, '冷藏车', 0), (14, '自卸车', 0), (15, '封闭车', 0),
  (16, '半封闭车', 0), (17, '集装箱车', 0), (18, '斯太尔车', 0), (19, '大货车', 0), (20, '小货车', 0),
  (21, '罐车', 0), (22, '大蓬车', 0), (23, '底盘车', 0);

-- Standard remarks of a vehicle listing.
INSERT INTO phrases_CYXXCar (Id, Name, Sort) VALUES
  (1, '有货速联系', 0), (2, '三不超', 0), (3, '请打手机', 0), (4, '下雨也能装', 0), (5, '配货也可以', 0),
  (6, '晚上也能装', 0), (7, '不占空间', 0), (8, '装车付一半运费，货到付清。', 0);

-- Standard remarks of a cargo listing.
INSERT INTO phrases_CYXXGoods (Id, Name, Sort) VALUES
  (1, '有车速联系', 0), (2, '车辆不限', 0), (3, '吨位不限', 0), (4, '车型不限', 0), (5, '配货', 0),
  (6, '随车装', 0), (7, '车已定好，', 0), (8, '马上装车', 0), (9, '不占空间', 0), (10, '货在本站，', 0),
  (11, '请打手机，', 0), (12, '货主在本站等，', 0), (13, '货主跟车，', 0), (14, '货主管饭，', 0),
  (15, '晚上也可以装，', 0), (16, '求大小车，', 0), (17, '货到就卸，不压车！', 0);

-- Units.
INSERT INTO phrases_DW (Id, Name, Sort) VALUES
  (1, '吨', 0), (2, '方', 0), (3, '件', 0), (4, '车', 0), (5, '张', 0),
  (6, '公斤', 0), (7, '头', 0), (8, '只', 0), (9, '条', 0), (10, '根', 0);

-- Goods types.
INSERT INTO Phrases_HPLX (Id, Name, Sort) VALUES
  (1, '重货', 0), (2, '轻货', 0), (3, '抛货', 0), (4, '冷藏', 0), (5, '危险品', 0), (6, '食品', 0),
  (7, '蔬菜', 0), (8, '水果', 0), (9, '钢材', 0), (10, '机器', 0), (11, '酒类', 0);
