// The add's insert and the edit's update, byte for byte, and the values
// they carry as parameters.
#include <gtest/gtest.h>

#include "records/sql_text.h"
#include "text_parts.h"

using namespace records;
using vo_test_files::endsWith;

namespace {

const std::string kInsertPrefix =
    "insert into 单位信息 ([社会保险登记证编码],[组织机构代码],[单位名称],[工商营业执照种类],[工商营业执照号码],[工商登记有效期限],[法定代表人(负责人)],[法定代表人联系电话],[单位类型],[经济类型],[注册资本],[登记注册类型],[注册地址],[劳资负责人],[劳资负责人联系电话],[联系人],[联系电话],[办公地址],[邮政编码],[单位状态],[传真],[电子邮箱],[机构类别],[机构证书编号],[监控级别],[网格编号],[从业人员总数],[女职工人数],[本地城镇职工人数],[农民工人数],[返聘人数],[残疾人数],[使用劳务派遣人数],[使用实习生人数],[未成年工人数],[台港澳职工人数],[劳务派遣人数],[已办理<台港澳人员就业证>人数],[外籍职工人数],[兼职人数],[已办理<外国人就业许可证>人数],[特殊工种岗位数],[特殊工种持证人数],[缴纳工资保障金的金额],[是否组建工会],[是否缴纳工资保障金],[劳务派遣单位名称],[是否建立职工名册],[是否制定内部劳动管理规章制度],[已订立书面劳动合同人数],[应订立书面劳动合同人数],[是否订立集体劳动合同],[未订立书面劳动合同人数],[实行标准工时制度的职工数],[实行不定时工时制度的职工数],[实行综合计算工时制度的职工数],[是否执行带薪年休假制度],[实施特殊工时制度是否经批准],[实行特殊工时的岗位数],[是否建立工资支付台帐],[最底月工资],[是否按规定支付加班工资],[每月是否按时足额发放工资],[非全日制用工小时最底工资],[上年度职工月平均工资],[单位参保缴费状态],[未参保人数],[单位累计欠缴金额],[参保人数],[险种类型],[备注]) values (";

const std::string kUpdate =
    "update 单位信息 set 社会保险登记证编码=?,组织机构代码=?,单位名称=?,工商营业执照种类=?,工商营业执照号码=?,工商登记有效期限=?,[法定代表人(负责人)]=?,法定代表人联系电话=?,单位类型=?,经济类型=?,注册资本=?,登记注册类型=?,注册地址=?,劳资负责人=?,劳资负责人联系电话=?,联系人=?,联系电话=?,办公地址=?,邮政编码=?,单位状态=?,传真=?,电子邮箱=?,机构类别=?,机构证书编号=?,监控级别=?,网格编号=?,从业人员总数=?,女职工人数=?,本地城镇职工人数=?,农民工人数=?,返聘人数=?,残疾人数=?,使用劳务派遣人数=?,使用实习生人数=?,未成年工人数=?,台港澳职工人数=?,劳务派遣人数=?,[已办理<台港澳人员就业证>人数]=?,外籍职工人数=?,兼职人数=?,[已办理<外国人就业许可证>人数]=?,特殊工种岗位数=?,特殊工种持证人数=?,缴纳工资保障金的金额=?,是否组建工会=?,是否缴纳工资保障金=?,劳务派遣单位名称=?,是否建立职工名册=?,是否制定内部劳动管理规章制度=?,已订立书面劳动合同人数=?,应订立书面劳动合同人数=?,是否订立集体劳动合同=?,未订立书面劳动合同人数=?,实行标准工时制度的职工数=?,实行不定时工时制度的职工数=?,实行综合计算工时制度的职工数=?,是否执行带薪年休假制度=?,实施特殊工时制度是否经批准=?,实行特殊工时的岗位数=?,是否建立工资支付台帐=?,最底月工资=?,是否按规定支付加班工资=?,每月是否按时足额发放工资=?,非全日制用工小时最底工资=?,上年度职工月平均工资=?,单位参保缴费状态=?,未参保人数=?,单位累计欠缴金额=?,参保人数=?,险种类型=?,备注=? where 编号=57";

}  // namespace

TEST(FormStatements, TextsWithAMarkerForEveryField) {
    std::string markers = "?";
    for (int i = 1; i < 71; ++i) markers += ",?";
    EXPECT_EQ(insertStatement(UnitTexts{}).text, kInsertPrefix + markers + ")");
    EXPECT_EQ(updateStatement(UnitTexts{}, 57).text, kUpdate);
    EXPECT_TRUE(endsWith(updateStatement(UnitTexts{}, -2).text, ",备注=? where 编号=-2"));
}

// Each value goes as typed, in field order; only the remark is long text.
TEST(FormStatements, ValuesAsTypedInFieldOrder) {
    UnitTexts v{};
    v[0] = "O'Brien|x";
    v[1] = "   ";
    v[6] = "[甲]";
    v[69] = "\x81\x5c'";  // 乗, then a quote
    v[70] = "第一行\r\n第二行" + std::string(5000, 'R');
    for (const Statement& s : {insertStatement(v), updateStatement(v, 57)}) {
        ASSERT_EQ(s.params.size(), 71u);
        for (std::size_t k = 0; k < 71; ++k) {
            EXPECT_EQ(s.params[k].text, v[k]) << k;
            EXPECT_EQ(s.params[k].longText, k == 70) << k;
        }
        EXPECT_EQ(s.text.find(v[0]), std::string::npos);
    }
}
