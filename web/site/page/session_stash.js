// Where a session to replay waits over the page's reload: this tab's
// sessionStorage, under this key.
export const kStashKey = 'axisdrag-replay';
