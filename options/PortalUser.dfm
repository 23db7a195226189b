inherited frmPortalUser: TfrmPortalUser
  Left = 0
  Top = 0
  Width = 330
  Height = 300
  Caption = 'Portal 用户信息查询'
  OnCloseQuery = FormCloseQuery
  object grUser: TStringGrid
    Left = 8
    Top = 8
    Width = 306
    Height = 214
    ColCount = 2
    RowCount = 2
    FixedCols = 0
    FixedRows = 1
    DefaultRowHeight = 20
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect]
    ColWidths = (154 143)
    Cells = (0 0 '用户编号' 1 0 '用户名称')
    TabOrder = 0
  end
  object BitBtn1: TBitBtn
    Left = 148
    Top = 232
    Width = 75
    Height = 25
    Caption = '确定'
    Default = True
    ModalResult = 1
    TabOrder = 1
  end
  object BitBtn2: TBitBtn
    Left = 236
    Top = 232
    Width = 75
    Height = 25
    Cancel = True
    Caption = '取消'
    ModalResult = 2
    TabOrder = 2
  end
end
