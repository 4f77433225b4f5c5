// The load list of the table manager: every table file in the order the game loads it.
// Included with the macros below defined (no include guard); it undefines them at its end, so
// each includer defines all five afresh.
//
//   DM_DATA_TABLE(n, file, Class, member)    a table the manager holds as `member`
//   DM_DATA_TEMP(n, file, Class, args)       a reader local to the load, built as Class{args}
//   DM_DATA_SHARED(n, file, expression)      a table held elsewhere (a singleton); `expression`
//                                            names the object to load
//   DM_DATA_TEXT(n, file, member)            the sensitive-word text file (not a .dat, not counted)
//   DM_DATA_TO_COME(n, file, Class)          a table whose class is not written yet: the load
//                                            counts it as finished so the bar still reaches 100%
//
// A table class named here must have its header in GameDataTables.h. To land a table, turn its
// DM_DATA_TO_COME line into one of the forms above; keep the numbers and the order.

DM_DATA_TABLE(1, "data/HeroBaseData.dat", CHeroBaseDataList, m_HeroBaseData)
DM_DATA_TABLE(2, "data/HeroCollocation.dat", CHeroCollocationData, m_HeroCollocationData)
DM_DATA_TABLE(3, "data/MissionBaseData.dat", CMissionBaseDataList, m_MissionBaseData)
DM_DATA_TABLE(4, "data/SkillBaseData.dat", CSkillBaseData, m_SkillBaseData)
DM_DATA_TABLE(5, "data/SkillEnhance.dat", CSkillEhanceData, m_SkillEhanceData)
DM_DATA_TABLE(6, "data/PlayerBaseData.dat", CPlayerBaseDataList, m_PlayerBaseData)
DM_DATA_TABLE(7, "data/AllianceLVL.dat", CAllianceLvlData, m_AllianceLvlData)
DM_DATA_TEMP(8, "data/AllianceShop.dat", CAllianceShopData, m_AllianceLvlData)
DM_DATA_TABLE(9, "data/AllianceJiFen.dat", CAllianceJiFenData, m_AllianceJiFenData)
DM_DATA_TABLE(10, "data/MonsterBaseData.dat", CMonsterBaseDataList, m_MonsterBaseData)
DM_DATA_TABLE(11, "data/plot.dat", CPlotBaseDataList, m_PlotBaseData)
DM_DATA_TABLE(12, "data/WorldNotice.dat", CWorldNoticeDataList, m_WorldNoticeData)
DM_DATA_TABLE(13, "data/ChapterData.dat", CChapterBaseDataList, m_ChapterBaseData)
DM_DATA_TABLE(14, "data/PlayerName.dat", CRoleNameBaseData, m_RoleNameBaseData)
DM_DATA_TEXT(15, "data/SensitiveWord.txt", m_SensitiveWord)
DM_DATA_TABLE(16, "data/WorldDrop.dat", CWorldDropBaseData, m_WorldDropBaseData)
DM_DATA_TABLE(17, "data/HeroEnhance.dat", CHeroEnhanceDataList, m_HeroEnhanceData)
DM_DATA_TABLE(18, "data/HeroEvolutionMaterial.dat", CHeroEvolutionDataList, m_HeroEvolutionData)
DM_DATA_TABLE(19, "data/HeroBreak.dat", CBreakThroughDataList, m_BreakThroughData)
DM_DATA_TABLE(20, "data/ShopRecharge.dat", CShopRechargeData, m_ShopRechargeData)
DM_DATA_TABLE(21, "data/PlayerBag.dat", CEnlargeBagDataList, m_EnlargeBagData)
DM_DATA_TABLE(22, "data/gonggao.dat", CNoticeData, m_NoticeData)
DM_DATA_TABLE(23, "data/SigninAward.dat", CAwardBaseData, m_AwardBaseData)
DM_DATA_TABLE(24, "data/ChargeActivityAward.dat", CChargeExtraBaseData, m_ChargeExtraBaseData)
DM_DATA_TABLE(25, "data/30daysSignDebris.dat", C30DaysDebrisTurn, m_30DaysDebrisTurn)
DM_DATA_TABLE(26, "data/VIPbonus.dat", CVipPrivilegeData, m_VipPrivilegeData)
DM_DATA_TABLE(27, "data/GameActivity.dat", CGameActivityData, m_GameActivityData)
DM_DATA_TABLE(28, "data/MagicRobot.dat", CMagicRobotData, m_MagicRobotData)
DM_DATA_TABLE(29, "data/ReportBuff.dat", CReportBuffData, m_ReportBuffData)
DM_DATA_TABLE(30, "data/Achieve.dat", CAchieveBaseDataList, m_AchieveBaseData)
DM_DATA_TABLE(31, "data/WizardMatch.dat", CWizardMatchData, m_WizardMatchData)
DM_DATA_TABLE(32, "data/WizardRankAward.dat", CWizardRankBaseData, m_WizardRankBaseData)
DM_DATA_TABLE(33, "data/fresh_player_Tips.dat", CFreshmanGuideData, m_FreshmanGuideData)
DM_DATA_TABLE(34, "data/ContinueAnswerBaseData.dat", CContinueAnswerData, m_ContinueAnswerData)
DM_DATA_TABLE(35, "data/HeroEvolutionValue.dat", CEvolutionCoefficientDataList, m_EvolutionCoefficientData)
DM_DATA_TABLE(36, "data/shenge.dat", CShengGeDataList, m_ShengGeData)
DM_DATA_TABLE(37, "data/EquipBaseData.dat", CEquipBaseData, m_EquipBaseData)
DM_DATA_TEMP(38, "data/EquipCollocation.dat", CEquipCollocationData, m_EquipBaseData)
DM_DATA_TABLE(39, "data/EquipEnhance.dat", CEquipEhanceData, m_EquipEhanceData)
DM_DATA_TABLE(40, "data/EquipEvolution.dat", CEquipRefineData, m_EquipRefineData)
DM_DATA_TABLE(41, "data/pkrobot.dat", CSPkRobootData, m_PkRobootData)
DM_DATA_TABLE(42, "data/HeroLottery.dat", CHeroLotteryDataList, m_HeroLotteryData)
DM_DATA_TABLE(43, "data/PKScoreShop.dat", CSpkScoreShopData, m_PkScoreShopData)
DM_DATA_TABLE(44, "data/EffectData.dat", CEffectAnimationData, m_EffectAnimationData)
DM_DATA_TABLE(45, "data/GrowthPlan.dat", CGrowUpData, m_GrowUpData)
DM_DATA_TABLE(46, "data/GameSound.dat", CSoundBaseData, m_SoundBaseData)
DM_DATA_TABLE(47, "data/competitionhonur.dat", CSCompetitionHonurData, m_CompetitionHonurData)
DM_DATA_TABLE(48, "data/ZhanBuJiangLi.dat", CAuguryBaseData, m_AuguryBaseData)
DM_DATA_TABLE(49, "data/ReSetBuyTimes.dat", CResetPurchaseBaseData, m_ResetPurchaseData)
DM_DATA_TABLE(50, "data/RoleTalk.dat", CRoleTalkData, m_RoleTalkData)
DM_DATA_TABLE(51, "data/SkipToMaterial.dat", CSkipToMaterialData, m_SkipToMaterialData)
DM_DATA_TABLE(52, "data/SkipToSoul.dat", CSkipToHeroSoulData, m_SkipToHeroSoulData)
DM_DATA_TABLE(53, "data/OpenNewFunction.dat", COpenFunctionData, m_OpenFunctionData)
DM_DATA_TABLE(54, "data/money_product.dat", CMoneyProductData, m_MoneyProductData)
DM_DATA_TABLE(55, "data/VIP.dat", CVipBaseData, m_VipBaseData)
DM_DATA_TABLE(56, "data/BattleLvReward.dat", CBattleLvRewardData, m_BattleLvRewardData)
DM_DATA_TABLE(57, "data/ItemBaseData.dat", CItemBaseData, m_ItemBaseData)
DM_DATA_TABLE(58, "data/SkillEffectData.dat", CSkillEffectData, m_SkillEffectData)
DM_DATA_TABLE(59, "data/CrazyAdventureData.dat", CCrazyAdventureData, m_CrazyAdventureData)
DM_DATA_TABLE(60, "data/CrazyAdventureAddBuff.dat", CCrazyAdventureAddBuffData, m_CrazyAdventureAddBuffData)
DM_DATA_TABLE(61, "data/EveryDayTask.dat", CEveryDayTaskData, m_EveryDayTaskData)
DM_DATA_TABLE(62, "data/EveryDayTaskBox.dat", CEveryDayTaskBox, m_EveryDayTaskBox)
DM_DATA_SHARED(63, "data/randomShop.dat", *CGroceryShopData::ShareData())
DM_DATA_TABLE(64, "data/Baoku.dat", CMyseriousTreasureBaseData, m_MyseriousTreasureBaseData)
DM_DATA_TABLE(65, "data/SevenDay.dat", CSevenDayCarnivalData, m_SevenDayCarnivalData)
DM_DATA_TABLE(66, "data/SevenDayAward.dat", CSevenDayAllAwardData, m_SevenDayAllAwardData)
DM_DATA_TABLE(67, "data/monstergroup.dat", CMonsterGroupDataList, m_MonsterGroupData)
DM_DATA_TABLE(68, "data/ActivityTypeIDData.dat", CActivityTypeIDData, m_ActivityTypeIDData)
DM_DATA_TABLE(69, "data/ActivityInfoBasicData.dat", CActivityBasicData, m_ActivityBasicData)
DM_DATA_TABLE(70, "data/TuJian.dat", CTuJianHeroData, m_TuJianHeroData)
DM_DATA_TABLE(71, "data/limitActivity.dat", CLimitActivityData, m_LimitActivityData)

#undef DM_DATA_TABLE
#undef DM_DATA_TEMP
#undef DM_DATA_SHARED
#undef DM_DATA_TEXT
#undef DM_DATA_TO_COME
