// The social, guild, rank and shop seams start null: their objects are not built yet.
#include "UI/Seams/SocialSeams.h"

namespace Dunmarrow {

IChatMsgLayer* g_pChatMsgLayer = nullptr;
IFriendMessageLayer* g_pFriendMessageLayer = nullptr;
IFriendRankLayer* g_pFriendRankLayer = nullptr;
IFriendMailLayer* g_pFriendMailLayer = nullptr;
IDeckHeroesLayer* g_pDeckHeroesLayer = nullptr;

}  // namespace Dunmarrow
