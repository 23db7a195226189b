-- Rows every demo company has: the message catalogue, the programs, report settings, the footer and
-- sign-off catalogue, the web report site, currencies and common phrases. UTF-8 here; the loader
-- writes the texts as database text (GB2312).

-- Message catalogue. "%s" takes the arguments the caller passes, in order.
INSERT INTO ADMMG (MG001, MG002, MG003, MG004) VALUES
 ('E', '000001', '输入的代号不存在或无效! %s', 'The code does not exist or is not valid! %s'),
 ('E', '000005', '日期或年月格式不正确, 请重新输入!', 'The date or year-month is not valid!'),
 ('E', '000006', '无法连接应用服务器, 请检查服务器设置!', 'Cannot reach the application server!'),
 ('E', '000013', '作业提交失败: %s', 'The job was not accepted: %s'),
 ('E', '000015', '无法读取客户端注册表设置!', 'Cannot read the client registry settings!'),
 ('E', '000016', '客户端配置中没有服务器地址!', 'The client profile names no server!'),
 ('E', '000030', '无法生成制表日期条件!', 'Cannot build the print-date condition!'),
 ('E', '000036', '窗口名称与程序代号不符!', 'The window does not belong to this program!'),
 ('E', '000037', '必填字段不可空白!', 'A required field is empty!'),
 ('E', '000038', '主程序传入的参数不完整!', 'The host passed too few parameters!'),
 ('E', '000438', '数据库版本过旧, 至少需要 %s!', 'The database version is too old; %s is required!'),
 ('E', '100082', '[%s] 不可早于 [%s]!', '[%s] must not be earlier than [%s]!'),
 ('E', '100110', '起始日期与截止日期不在同一会计期间!', 'Both dates must lie in the same accounting period!'),
 ('E', '200056', '截止科目级次必须大于 0 且不大于科目的最大级次!', 'The account level is out of range!'),
 ('E', '200057', '会计年月的月份必须在 01 到 13 之间!', 'The month must lie between 01 and 13!'),
 ('I', '000003', '此作业没有定义环境设置或条件!', 'This program declares no settings or conditions!'),
 ('I', '000004', '作业已提交, 作业编号: %s', 'The job was submitted as %s'),
 ('I', '000005', '至少要选择一种报表生成方式!', 'Choose at least one kind of output!'),
 ('I', '000008', '请检查输入的代号。', 'Please check the code.'),
 ('I', '000009', '请检查指定日期', 'Please check the date'),
 ('I', '000010', '和指定时间。', ' and the time.'),
 ('I', '000011', '制表日期', 'Print date'),
 ('W', '000002', '%s 的数组大小不正确: 应有 %s 项, 实际上限为 %s!', 'Array %s has the wrong size: %s expected, upper bound %s!'),
 ('W', '000003', '%s 共 %s 项, 第 %s 项没有内容!', '%s has %s entries; entry %s is empty!'),
 ('W', '000004', '%s 不存在, 请重新输入!', '%s does not exist!'),
 ('W', '000014', '主程序传入的控件值无效!', 'The host named a control the window does not have!'),
 ('R', '100235', '页脚编号', 'Footer number'),
 ('R', '100236', '签核编号', 'Sign-off number'),
 ('R', '200235', '条件方案套用失败, 部分条件未能恢复!', 'The scheme could not be applied completely!');

-- Programs (GetSysInfo and the windows read code "01"; the report window code "11").
INSERT INTO ADMMB (MB001, MB002, MB003, MB004, MB005, MB006, MB007, MB008, MB009, MB010) VALUES
 ('GLTB07', '试算表', 'R', 'GL', '9.0', 'Y', 'GL.HLP', 'GLTB07S.Class1', 'Trial Balance', 'N'),
 ('GLTB01', '总分类账', 'R', 'GL', '9.0', 'N', 'GL.HLP', 'GLTB01S.Class1', 'General Ledger', 'N'),
 ('GLTB02', '明细分类账', 'R', 'GL', '9.0', 'N', 'GL.HLP', 'GLTB02S.Class1', 'Subsidiary Ledger', 'Y'),
 ('GLTB05', '科目余额表', 'R', 'GL', '9.0', 'Y', 'GL.HLP', 'GLTB05S.Class1', 'Account Balances', 'N'),
 ('ACTI01', '会计科目维护', 'M', 'GL', '9.0', 'N', 'GL.HLP', '', 'Chart of Accounts', 'N');

-- Report settings.
INSERT INTO CMSMT (MT001, MT002, MT003, MT004, MT005, MT006, MT007, MT008, MT009, MT010, MT011, MT012, MT013, MT014, MT015, MT019, MT020) VALUES
 ('GLTB07', 'F01', 'Y', 'N', '本报表仅供内部使用', '金额单位: 元', '', 'S01', 'Y', 'N', '制表:', '审核:', '核准:', '1', '1', 'Y', 'N'),
 ('GLTB05', 'F02', 'N', 'Y', '机密文件', '', '', 'S02', 'N', 'N', '经办:', '主管:', '', '1', '1', 'N', 'N');

-- Footer (1) and sign-off (2) catalogue.
INSERT INTO CMSMS (MS001, MS002, MS003, MS004, MS005, MS006) VALUES
 ('1', 'F01', '内部报表页脚', '本报表仅供内部使用', '金额单位: 元', ''),
 ('1', 'F02', '机密报表页脚', '机密文件', '', ''),
 ('1', 'F03', '外币报表页脚', '本报表含外币金额', '外币按期末汇率折算', '金额单位: 元'),
 ('2', 'S01', '三级签核', '制表:', '审核:', '核准:'),
 ('2', 'S02', '两级签核', '经办:', '主管:', ''),
 ('2', 'S03', '财务签核', '会计:', '财务经理:', '总经理:');

-- The web report site: krv-reportsite on its default port.
INSERT INTO CMSMA (MA001, MA002, MA003) VALUES
 ('', 'http://127.0.0.1:8080', '本机网页报表站点');

-- Currencies.
INSERT INTO CMSMF (MF001, MF002, MF003, MF004) VALUES
 ('RMB', '人民币', '￥', 2),
 ('USD', '美元', '$', 2),
 ('EUR', '欧元', '€', 2),
 ('HKD', '港币', 'HK$', 2),
 ('JPY', '日元', '円', 0);

-- Common phrases ("" for every user).
INSERT INTO CMSMP (MP001, MP002, MP003) VALUES
 ('', 1, '本期数据已核对'),
 ('', 2, '请于月底前完成'),
 ('', 3, '按期末汇率折算'),
 ('DS', 1, '系统管理员核准');
