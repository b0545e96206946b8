#include "screens/BrowseGallery.h"

CBrowseGallery::CBrowseGallery() = default;

CBrowseGallery::~CBrowseGallery() = default;

void CBrowseGallery::Init() {}

void CBrowseGallery::Update() {}
